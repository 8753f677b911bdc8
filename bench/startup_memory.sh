#!/usr/bin/env bash
# The game's start-up against a bare Qt window showing the same map picture under the same menu
# bar: both built in Release, run turn about under Xvfb, each closing itself
# once its main window is painted. Prints the medians, the start-up time ratio and the peak memory
# ratio (maximum resident size). Usage: bench/startup_memory.sh [release-build-dir] [N]
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$racine/build-release}
n=${2:-15}
cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target orvane orvane_fenetre_nue >/dev/null

profil=$(mktemp -d)
ecran=:94
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$profil"' EXIT
Xvfb $ecran -screen 0 1024x768x24 >/dev/null 2>&1 &
pids+=($!)
sleep 1
export HOME=$profil XDG_CONFIG_HOME=$profil/.config DISPLAY=$ecran
export ORVANE_QUITTER_APRES_AFFICHAGE=1
# The first run on a fresh profile shows the first-run notices: settle the profile once.
timeout 20 "$build/bin/orvane" >/dev/null 2>&1 || true

mesurer() { { timeout 30 /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null || true; } | grep -E "^[0-9.]+ [0-9]+$" | tail -n 1; }
jeu=() nue=()
for i in $(seq "$n"); do
  jeu+=("$(mesurer "$build/bin/orvane")")
  nue+=("$(mesurer "$build/bin/orvane_fenetre_nue" "$racine/resources/images/carte.png")")
done
mediane() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
medianes() {
  printf '%s\n' "$@" | awk '{ printf "%.0f\n", $1 * 1000 }' | mediane | tr '\n' ' '
  printf '%s\n' "$@" | awk '{ print $2 }' | mediane
}
read -r tj mj <<<"$(medianes "${jeu[@]}")"
read -r tn mn <<<"$(medianes "${nue[@]}")"
printf 'game:        start-up %5d ms, peak memory %6.1f MB (medians of %d runs)\n' "$tj" "$(echo "$mj / 1024" | bc -l)" "$n"
printf 'bare window: start-up %5d ms, peak memory %6.1f MB\n' "$tn" "$(echo "$mn / 1024" | bc -l)"
printf 'start-up time ratio %.2f x, peak memory ratio %.2f x\n' "$(echo "$tj / $tn" | bc -l)" "$(echo "$mj / $mn" | bc -l)"
