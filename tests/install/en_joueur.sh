#!/usr/bin/env bash
# Runs tests of a GoogleTest program as an ordinary player (joueur.sh): the tests of what such a
# player cannot write, which root would write all the same. Here none may skip, and one at least
# must run. Exit 77 (skipped) where no ordinary player can be had.
# Usage: en_joueur.sh <resources folder the tests read> <test program> [arguments...]
set -uo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
. "$ici/joueur.sh"
ressources=$1
programme=$2
shift 2
# The source and build trees may lie where that player cannot go (a home closed to others): the
# player runs a copy of the program and of the resources.
copie=$(mktemp -d --tmpdir orvane-en-joueur.XXXXXX)
sortie=$copie/sortie.txt
trap 'joueur_retirer; rm -rf "$copie"' EXIT
joueur_preparer || exit 77
cp "$programme" "$copie/tests" && cp -r "$ressources" "$copie/ressources" ||
  { echo "ÉCHEC : copie du programme de tests ou des ressources impossible"; exit 1; }
chmod -R a+rX "$copie"

en_joueur env ORVANE_TESTS_RESSOURCES="$copie/ressources" "$copie/tests" "$@" | tee "$sortie"
statut=${PIPESTATUS[0]}
[ "$statut" = 0 ] || exit "$statut"
if grep -q '^\[  SKIPPED \]' "$sortie"; then
  echo "ÉCHEC : un test a été sauté alors qu'il joue en utilisateur ordinaire"
  exit 1
fi
grep -q '^\[       OK \]' "$sortie" || { echo "ÉCHEC : aucun test n'a joué"; exit 1; }
