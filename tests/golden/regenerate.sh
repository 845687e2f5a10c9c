#!/bin/sh
# Rewrites the golden renders: the dungeon levels from the game's seed catalogue and the
# encounter maps from the unit tests. Run it on purpose, after a change to the generators
# that is meant to change the levels, and commit the diff.
#   tests/golden/regenerate.sh [path to the mirrorgate binary] [path to unit_tests]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../../build/game/mirrorgate}
tests=${2:-$here/../../build/tests/unit_tests}
for kind in mine cave labyrinth prison vault shuttle; do
  for case in "2 11" "12 12"; do
    set -- $case
    depth=$1 seed=$2
    # The last line is the tally of the run, not part of the level.
    "$game" --level-catalog "$seed" "$seed" --depth "$depth" --kind "$kind" --render \
      | sed '$d' > "$here/${kind}_d${depth}_s${seed}.txt"
  done
done
MG_REGENERATE_GOLDEN=1 "$tests" --gtest_filter='Cells/EncounterGolden.*' > /dev/null
