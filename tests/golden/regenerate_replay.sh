#!/bin/sh
# Rewrites the replay's golden copies (the screen, the hero record and the level record a
# seeded game ends with). Run it on purpose, after a change meant to alter what the game
# does, and commit the diff.
#   tests/golden/regenerate_replay.sh [path to unit_tests]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tests=${1:-$here/../../build/tests/unit_tests}
MG_REGENERATE_GOLDEN=1 "$tests" --gtest_filter='Replay.*' > /dev/null
