#!/usr/bin/env bash
# Installs what is missing, builds, installs the game outside the build folder and starts the
# installed copy from the player's home. The first start keeps the saves in the program folder when
# the player can write there: installed, that is never build/, which a clean removes.
# As root the game goes to /usr/local and is played by the user who called sudo, or by root; as an
# ordinary user it goes to ~/.local.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

# Root builds as the owner of the sources (the user who called sudo, most often), so that build/
# stays theirs to rebuild or delete.
moi=$(id -un)
# Started without a home (env -i, a service), the game would keep its settings in /tmp.
if [ -z "${HOME:-}" ]; then
  HOME=$(getent passwd "$moi" | cut -d: -f6)
  export HOME
fi
constructeur=$moi
proprio=$(stat -c %U .)
if [ "$(id -u)" = 0 ] && [ "$proprio" != root ] && id -u "$proprio" >/dev/null 2>&1; then
  constructeur=$proprio
fi
comme() {
  local qui=$1
  shift
  if [ "$qui" = "$moi" ]; then "$@"; else runuser -u "$qui" -- "$@"; fi
}
if [ -e build ] && ! comme "$constructeur" test -w build; then
  echo "build/ appartient à $(stat -c %U build) : lancez play.sh en tant que cet utilisateur, ou effacez build/." >&2
  exit 1
fi
comme "$constructeur" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
comme "$constructeur" cmake --build build -j"$(nproc)" --target orvane >/dev/null

joueur=$moi
if [ "$(id -u)" = 0 ]; then
  prefixe=/usr/local
  if [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ] && id -u "$SUDO_USER" >/dev/null 2>&1; then
    joueur=$SUDO_USER
  fi
else
  prefixe=$HOME/.local
fi
# The folders the install makes (the menu's, the icons') are every user's to read, whatever the
# caller's umask.
(umask 022 && cmake --install build --prefix "$prefixe" >/dev/null)

if [ "$joueur" = "$moi" ]; then
  maison=$HOME
  fichier_reglages=${XDG_CONFIG_HOME:-$HOME/.config}/orvane/registre.txt
else
  maison=$(getent passwd "$joueur" | cut -d: -f6)
  fichier_reglages=$maison/.config/orvane/registre.txt
fi

# A copy started from build/ (as this script once did) kept its scores and saved games there.
anciens=()
for f in build/bin/ORVANE.SCO build/bin/ORVANE.INF build/bin/*.CAO; do
  [ -e "$f" ] && anciens+=("${f##*/}")
done
if [ ${#anciens[@]} -gt 0 ]; then
  cat >&2 <<FIN
Des scores ou des parties d'une copie lancée depuis build/ sont encore dans $(pwd)/build/bin :
${anciens[*]}
Effacer build/ les effacerait. Le jeu s'en sert tant que ses réglages ($fichier_reglages) nomment ce
dossier. Pour les garder, mettez-les dans votre dossier des sauvegardes avant d'effacer build/ ; si
les réglages nommaient build/bin, le jeu demande au lancement suivant où garder les sauvegardes.
FIN
fi

cd "$maison"
if [ "$joueur" = "$moi" ]; then exec "$prefixe/bin/orvane"; fi
# The user who called sudo plays with their own settings and session.
session=/run/user/$(id -u "$joueur")
environnement=(HOME="$maison")
[ -d "$session" ] && environnement+=(XDG_RUNTIME_DIR="$session")
exec runuser -u "$joueur" -- env -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR "${environnement[@]}" "$prefixe/bin/orvane"
