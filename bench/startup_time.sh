#!/usr/bin/env bash
# Start-up of the real program to its main window painted, on a fresh profile under Xvfb: the
# program closes itself once the main window is up (ORVANE_QUITTER_APRES_AFFICHAGE). Prints the
# median wall time and the peak memory of N runs. Usage: bench/startup_time.sh [build-dir] [N]
set -euo pipefail
build=${1:-build}
n=${2:-15}
profil=$(mktemp -d)
trap 'rm -rf "$profil"; kill "$xvfb" 2>/dev/null || true' EXIT
Xvfb :93 -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
for i in $(seq "$n"); do
  HOME=$profil XDG_CONFIG_HOME=$profil/.config DISPLAY=:93 ORVANE_QUITTER_APRES_AFFICHAGE=1 \
    /usr/bin/time -f "%e %M" "$build/bin/orvane" 2>&1 >/dev/null | tail -n 1
done | sort -n | awk '{ t[NR] = $1; if ($2 > m) m = $2 }
  END { printf "start-up to the painted main window: median %.0f ms (min %.0f, max %.0f) over %d runs; peak memory %.1f MB\n",
        1000 * t[int((NR + 1) / 2)], 1000 * t[1], 1000 * t[NR], NR, m / 1024 }'
