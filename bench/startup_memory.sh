#!/usr/bin/env bash
# The game's start-up against a bare Qt window showing the same map picture under the same menu
# bar (bench/bare/fenetre_nue.cpp): both built in Release, run turn about on one X server with a
# window manager, each closing itself once its main window is painted. Prints the medians of the
# time from exec to the main window painted, of the time to the exit and of the peak resident
# memory, and the ratios. Then ten whole
# games in a row in one process (bench/toolkit/ten_games_bench.cpp: the game's model and its Qt
# renderer offscreen, the test shell answering the dialogs) and the memory after the first and the
# tenth.
#
# Usage: bench/startup_memory.sh [release-build-dir] [N]
#   N runs of each (default 15). ORVANE_BENCH_AFFICHAGE=:NN picks the display (default :94).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$racine/build-release}
n=${2:-15}
ecran=${ORVANE_BENCH_AFFICHAGE:-:94}
for outil in Xvfb openbox xdotool xprop /usr/bin/time; do
  command -v "$outil" >/dev/null || { echo "$outil est absent : scripts/deps.sh l'installe" >&2; exit 1; }
done

echo "Building $build (Release)..." >&2
cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j3 --target orvane orvane_fenetre_nue orvane_bench_toolkit >/dev/null
jeu_bin=$build/bin/orvane
nue_bin=$build/bin/orvane_fenetre_nue
carte=$build/bin/images/carte.png

travail=$(mktemp -d)
pids=()
fin() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$travail"
}
trap fin EXIT

# A player's desktop: an X server and a window manager, which maps and activates the windows.
Xvfb "$ecran" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$ecran
for _ in $(seq 100); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$travail/wm"
HOME=$travail/wm XDG_CONFIG_HOME=$travail/wm/config openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
  { echo "le gestionnaire de fenêtres ne démarre pas sur $ecran" >&2; exit 1; }

# A profile of its own, whose first run is behind it: the game started once, each box it shows
# answered with Enter (the notice, the information file made), until it quits by itself.
export HOME=$travail/home XDG_CONFIG_HOME=$travail/home/.config XDG_RUNTIME_DIR=$travail/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export ORVANE_QUITTER_APRES_AFFICHAGE=1
unset QT_QPA_PLATFORM
"$jeu_bin" >/dev/null 2>&1 &
premier=$!
for _ in $(seq 120); do
  kill -0 "$premier" 2>/dev/null || break
  xdotool getactivewindow key Return >/dev/null 2>&1 || true
  sleep 0.5
done
if kill -0 "$premier" 2>/dev/null; then
  kill "$premier"
  echo "the first run of the game did not end: a box left unanswered?" >&2
  exit 1
fi
wait "$premier" || true
if ! timeout 30 "$jeu_bin" >/dev/null 2>&1; then
  echo "the game does not start and quit by itself on the settled profile" >&2
  exit 1
fi

# One run: "painted-ms exit-ms peak-KiB". Painted: the program itself tells when its main window
# is painted (ORVANE_BENCH_T0, the clock taken just before exec); exit: from just before exec to
# the end, its closing included.
mesurer() {
  local t0 t1 m a
  t0=${EPOCHREALTIME/./}
  if ! ORVANE_BENCH_T0=$t0 timeout 30 /usr/bin/time -f "%M" -o "$travail/mem" "$@" >/dev/null 2>"$travail/err"; then
    echo "run failed or timed out: $*" >&2
    return 1
  fi
  t1=${EPOCHREALTIME/./}
  m=$(tail -n 1 "$travail/mem")
  a=$(awk '/^affichage / { print $2 }' "$travail/err")
  [ -n "$a" ] || { echo "no painted time from $*" >&2; return 1; }
  echo "$((a / 1000)) $(((t1 - t0) / 1000)) $m"
}
jeu=() nue=()
for i in $(seq "$n"); do
  jeu+=("$(mesurer "$jeu_bin")")
  nue+=("$(mesurer "$nue_bin" "$carte")")
done
mediane() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
colonne() { local k=$1; shift; printf '%s\n' "$@" | awk -v k="$k" '{ print $k }' | mediane; }
aj=$(colonne 1 "${jeu[@]}") tj=$(colonne 2 "${jeu[@]}") mj=$(colonne 3 "${jeu[@]}")
an=$(colonne 1 "${nue[@]}") tn=$(colonne 2 "${nue[@]}") mn=$(colonne 3 "${nue[@]}")
printf 'game:        main window painted %4d ms, exit %4d ms, peak memory %6.1f MB (medians of %d interleaved runs)\n' \
  "$aj" "$tj" "$(echo "$mj / 1024" | bc -l)" "$n"
printf 'bare window: main window painted %4d ms, exit %4d ms, peak memory %6.1f MB\n' "$an" "$tn" "$(echo "$mn / 1024" | bc -l)"
printf 'start-up time ratio %.2f x (target 1.25; %.2f x to the exit), peak memory ratio %.2f x (target 1.15)\n' \
  "$(echo "$aj / $an" | bc -l)" "$(echo "$tj / $tn" | bc -l)" "$(echo "$mj / $mn" | bc -l)"

# Ten games without quitting: the memory must not grow from the first to the tenth.
"$build/bin/orvane_bench_toolkit" --benchmark_filter=DixParties --benchmark_format=json 2>/dev/null |
  awk -F'[:,]' '/"(rss|pic)_(1|10)"/ { gsub(/[" ]/, "", $1); v[$1] = $2 }
    END { printf "ten games in a row: resident %.1f MB after game 1, %.1f MB after game 10; peak %.1f MB, then %.1f MB\n",
          v["rss_1"], v["rss_10"], v["pic_1"], v["pic_10"] }'
