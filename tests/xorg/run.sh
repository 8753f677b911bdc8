#!/usr/bin/env bash
# Runs the toolkit tests named by a filter under a real X server with the dummy video driver, whose
# screen offers two display modes (factice.conf). Exit 77 (skipped) when that server cannot start:
# no Xorg or dummy driver installed, or no right to start an X server.
set -u
tests="$1"
filtre="$2"
ici="$(cd "$(dirname "$0")" && pwd)"
command -v Xorg >/dev/null || { echo "Xorg absent"; exit 77; }
[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || { echo "pilote dummy absent"; exit 77; }
travail="$(mktemp -d)"
trap 'kill "$serveur" 2>/dev/null; wait "$serveur" 2>/dev/null; rm -rf "$travail"' EXIT
# A display number of our own: the first free one from 70.
n=70
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xorg ":$n" -config "$ici/factice.conf" -noreset -nolisten tcp -logfile "$travail/xorg.log" \
  >"$travail/xorg.out" 2>&1 &
serveur=$!
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$n" ] && break
  kill -0 "$serveur" 2>/dev/null || break
  sleep 0.1
done
if ! [ -e "/tmp/.X11-unix/X$n" ]; then
  echo "Xorg n'a pas démarré :"; tail -5 "$travail/xorg.out"
  exit 77
fi
DISPLAY=":$n" QT_QPA_PLATFORM=xcb ORVANE_ECRAN_FACTICE=1 "$tests" --gtest_filter="$filtre"
