#!/bin/bash
# The CPU time the game's window spends on a resize at 4K: the game runs under Xvfb at
# 3840 x 2160 with openbox, started and playing, and its window is resized with xdotool.
#   slow drag: each size is shown before the next is asked for (one picture per size);
#   fast drag: the sizes come 5 ms apart, as a quick drag of the frame sends them.
# Prints the CPU milliseconds per size step of each. Needs xvfb, openbox and xdotool.
# Usage: bench/window_resize_cpu.sh GAME_DIR [STEPS]   (GAME_DIR holds mirrorgate and data/)
set -euo pipefail
[[ -n ${TRACE:-} ]] && set -x

game_dir=$(cd "$1" && pwd)
steps=${2:-30}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# CPU time (user + system) of a process, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Waits until the process has used no CPU for a while: what it was asked has been drawn.
settle() {
  local last now quiet=0
  last=$(ticks "$1")
  while ((quiet < 6)); do
    sleep 0.05
    now=$(ticks "$1")
    if ((now == last)); then quiet=$((quiet + 1)); else quiet=0; last=$now; fi
  done
}

Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)

mkdir "$work/game"
cp -r "$game_dir/data" "$work/game/data"
ln -s "$game_dir/mirrorgate" "$work/game/mirrorgate"
(cd "$work/game" && exec ./mirrorgate --seed 1 --new-game Тест >/dev/null 2>&1) &
game=$!
pids+=("$game")
window=$(xdotool search --sync --onlyvisible --name '^Mirrorgate$' | head -n1)
settle "$game"
xdotool windowactivate --sync "$window" key Return
settle "$game"

# One pass over the sizes of a drag from 2000 x 1200 to the whole screen; prints ms/step.
drag() {
  local pause=$1 before after i
  xdotool windowsize "$window" 2000 1200
  settle "$game"
  before=$(ticks "$game")
  for ((i = 1; i <= steps; i++)); do
    xdotool windowsize "$window" $((2000 + i * 1800 / steps)) $((1200 + i * 880 / steps))
    if [[ $pause == settle ]]; then settle "$game"; else sleep "$pause"; fi
  done
  settle "$game"
  after=$(ticks "$game")
  echo $(((after - before) * 1000 / $(getconf CLK_TCK) / steps))
}

echo "slow drag: $(drag settle) ms of CPU per size step"
echo "fast drag: $(drag 0.005) ms of CPU per size step"
