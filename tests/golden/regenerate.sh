#!/bin/sh
# Rewrites the golden dungeon renders from the game's seed catalogue. Run it on purpose,
# after a change to the generators that is meant to change the levels, and commit the diff.
#   tests/golden/regenerate.sh [path to the mirrorgate binary]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../../build/game/mirrorgate}
for kind in mine cave labyrinth prison vault shuttle; do
  for case in "2 11" "12 12"; do
    set -- $case
    depth=$1 seed=$2
    # The last line is the tally of the run, not part of the level.
    "$game" --level-catalog "$seed" "$seed" --depth "$depth" --kind "$kind" --render \
      | sed '$d' > "$here/${kind}_d${depth}_s${seed}.txt"
  done
done
