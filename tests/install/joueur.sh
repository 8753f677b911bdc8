# Sourced by the tests that need an ordinary player, one the files' modes hold back (root writes in
# read-only folders all the same). As root, a user made for this run alone and removed at the end;
# otherwise the caller itself. Either way a home of its own, removed at the end.
#   joueur_preparer  sets JOUEUR (the user made, or empty) and JOUEUR_HOME; fails where no player
#                    can be had (the caller then skips)
#   en_joueur CMD... runs CMD as that player, in its home, with the caller's PATH
#   joueur_retirer   removes the user and the home (for the caller's EXIT trap)

JOUEUR=
JOUEUR_HOME=

# useradd and userdel give up at once when another one holds the user files: ctest runs several of
# these tests side by side, and other builds of the game may run theirs on the same machine.
_joueur_verrou() {
  local dossier=/run/lock
  [ -d "$dossier" ] && [ -w "$dossier" ] || dossier=/tmp
  flock "$dossier/orvane-joueurs.lock" "$@"
}

# The name carries this shell's process id: runs side by side never share a user, and the user of a
# run killed before its end (a ctest time-out) is known by its dead process and removed by the next.
_joueur_nettoyer_morts() {
  local nom pid
  for nom in $(getent passwd | cut -d: -f1 | grep -E '^orvane-j[0-9]+$'); do
    pid=${nom#orvane-j}
    kill -0 "$pid" 2>/dev/null || userdel "$nom" 2>/dev/null || true
  done
}

joueur_preparer() {
  JOUEUR_HOME=$(mktemp -d --tmpdir orvane-joueur.XXXXXX) || return 1
  chmod 755 "$JOUEUR_HOME"
  [ "$(id -u)" = 0 ] || return 0
  if ! command -v useradd >/dev/null || ! command -v userdel >/dev/null || ! command -v runuser >/dev/null; then
    echo "useradd, userdel ou runuser absent : pas d'utilisateur ordinaire pour jouer"
    return 1
  fi
  local nom=orvane-j$$
  export -f _joueur_nettoyer_morts
  _joueur_verrou bash -c '_joueur_nettoyer_morts; userdel "$1" 2>/dev/null;
    useradd --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin --user-group "$1"' _ "$nom" ||
    { echo "l'utilisateur $nom n'a pas pu être créé"; return 1; }
  JOUEUR=$nom
  chown "$JOUEUR:" "$JOUEUR_HOME"
}

en_joueur() {
  if [ -z "$JOUEUR" ]; then
    (cd "$JOUEUR_HOME" && env -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR HOME="$JOUEUR_HOME" "$@")
  else
    (cd "$JOUEUR_HOME" && runuser -u "$JOUEUR" -- env -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR \
      HOME="$JOUEUR_HOME" PATH="$PATH" "$@")
  fi
}

joueur_retirer() {
  if [ -n "$JOUEUR" ]; then
    _joueur_verrou userdel "$JOUEUR" 2>/dev/null || true
    JOUEUR=
  fi
  if [ -n "$JOUEUR_HOME" ]; then
    rm -rf "$JOUEUR_HOME"
    JOUEUR_HOME=
  fi
}
