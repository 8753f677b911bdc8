#!/usr/bin/env bash
# The game installed as a desktop game: `cmake --install` to a prefix, then played by an ordinary
# user whose program folder is read-only. Usage: installation_test.sh <build-dir> <e2e-tests> [<part> <parts>]
# With a part, plays only that part (1 to <parts>) of the end-to-end tests, so that the parts run side
# by side.
# Exit 77 (skipped) where it cannot be played: no X tools, or no ordinary player to be had.
set -euo pipefail
build=$1
e2e=$2
partie=${3:-1}
parties=${4:-1}
. "$(cd "$(dirname "$0")" && pwd)/joueur.sh"
for outil in Xvfb openbox xdotool xwininfo xprop xmessage import setxkbmap; do
  command -v "$outil" >/dev/null || { echo "$outil absent : scripts/deps.sh l'installe"; exit 77; }
done
prefixe=$(mktemp -d --tmpdir orvane-installe.XXXXXX)
trap 'joueur_retirer; chmod -R u+w "$prefixe"; rm -rf "$prefixe"' EXIT
echoue() { echo "ÉCHEC : $*" >&2; exit 1; }

# One install at a time from a build folder: each rewrites its install manifest.
flock "$build/.installation.verrou" cmake --install "$build" --prefix "$prefixe" >/dev/null
programme=$prefixe/lib/orvane
[ -x "$programme/orvane" ] || echoue "programme absent"
[ "$(readlink -f "$prefixe/bin/orvane")" = "$(readlink -f "$programme/orvane")" ] || echoue "lanceur absent de bin/"
for f in liborvane_sons.so textes.str geographie.str orvane.pts ORVANE.HLP carte_ok.wav images/carte.png images/pays_110.png; do
  [ -s "$programme/$f" ] || echoue "ressource absente : $f"
done
menu=$prefixe/share/applications/orvane.desktop
[ -f "$menu" ] || echoue "entrée de menu absente"
for entree in "Type=Application" "Name=L'Orvane et ses provinces" "Exec=orvane" "Icon=orvane" "Terminal=false"; do
  grep -qxF "$entree" "$menu" || echoue "entrée de menu sans « $entree »"
done
grep -q "^Categories=.*Game;" "$menu" || echoue "entrée de menu hors des jeux"
for taille in 32 64; do
  png=$prefixe/share/icons/hicolor/${taille}x${taille}/apps/orvane.png
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || echoue "icône $taille absente"
done
echo "installé : programme, ressources, entrée de menu et icônes"

# Played by an ordinary player (the caller itself when it is not root), who cannot write in the
# program folder.
joueur_preparer || exit 77
chmod -R a+rX,a-w "$programme"
chmod 755 "$prefixe"
en_joueur test -w "$programme" && echoue "le dossier du programme est inscriptible"
# The test itself may lie where that player cannot go. Each test is a first run on a home of its
# own: the saves folder asked for, the home accepted, then the test's own play there. They run one
# after another, as one player plays from one installed copy.
cp "$e2e" "$prefixe/e2e"
en_joueur env ORVANE_E2E_PROGRAMME="$programme" ORVANE_E2E_CAPTURES="${ORVANE_E2E_CAPTURES:-}" \
  GTEST_SHARD_INDEX=$((partie - 1)) GTEST_TOTAL_SHARDS="$parties" "$prefixe/e2e" \
  --gtest_filter="${ORVANE_E2E_FILTRE:-*}" --gtest_brief=1
