#!/bin/sh
# Flies the shipped journeys again and rewrites their recordings with the golden screens and
# hero records they reach. Run it on purpose, after a change to the rules that is meant to
# change how the game plays, and commit the diff.
#   tests/replays/regenerate.sh [path to unit_tests]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tests=${1:-$here/../../build/tests/unit_tests}
MG_REGENERATE_REPLAYS=1 "$tests" --gtest_filter='Shipped/Replays.ReachTheirGoldenScreenAndHero/*'
