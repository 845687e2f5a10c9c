#!/usr/bin/env bash
# The installed game as players meet it: installed into a prefix nobody may write to, started
# through its menu entry's command by two users with homes of their own. Each keeps his games
# in his own state folder and finds only his own hero; the prefix stays as installed.
# Usage: installed_game_test.sh BUILD_DIR
# As root (as CI runs) the players are two unprivileged users; otherwise both are the caller.
set -euo pipefail
build=$1

work=$(mktemp -d /tmp/mg_installed.XXXXXX)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }

# What the menu offers is valid for desktops and software centres.
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null
command=$(sed -n 's/^Exec=//p' "$prefix"/share/applications/*.desktop)

chmod -R a-w "$prefix"
listing() { (cd "$prefix" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(listing)

home() { echo "$work/home$1"; }
state() { echo "$(home "$1")/.local/share/mirrorgate"; }
for n in 1 2; do
  mkdir -p "$(home "$n")"
  [ "$(id -u)" -eq 0 ] && chown $((40000 + n)):$((40000 + n)) "$(home "$n")"
done

# Plays as user N in his home, with only HOME and the installed game in the environment;
# prints the exit code.
play() {  # N, game options...
  local n=$1 as=()
  shift
  [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=$((40000 + n)) --regid=$((40000 + n)) --clear-groups)
  local code=0
  (cd "$(home "$n")" && "${as[@]}" env -i HOME="$(home "$n")" PATH="$prefix/bin:/usr/bin:/bin" \
    $command --headless "$@" >/dev/null 2>&1) || code=$?
  echo $code
}
has_hero() {  # N, name: whether user N's save index names the hero
  grep -qx "$2" <<<"$(iconv -f cp1251 -t utf-8 <"$(state "$1")/save/saves.dat" | tr -d '\r')"
}

# A new game, saved, with a snapshot; the blank is the key the snapshot's message waits for.
[ "$(play 1 --seed 1 --new-game Первый --keys 'sS ' --screen-dump "$(home 1)/screen.txt")" = 0 ] || fail "new game"
has_hero 1 Первый || fail "the hero is not in the first player's index"
for made in save/slot0/save.dat levels temp mirrorgate.lock "snapshots/Screen 1.2.2286 1_13_59.html"; do
  [ -e "$(state 1)/$made" ] || fail "no $made in the state folder"
done
grep -q 'Скриншот сохранен в ~/.local/share/mirrorgate/snapshots' "$(home 1)/screen.txt" ||
  fail "the snapshot's folder is not told"
# Loaded, with a text snapshot.
[ "$(play 1 --load Первый --keys '{BS} ')" = 0 ] || fail "load"
[ -e "$(state 1)/snapshots/Screen 1.2.2286 1_13_59.txt" ] || fail "no text snapshot"
if [ "$(id -u)" -eq 0 ]; then
  [ -z "$(find "$(home 1)" ! -uid 40001)" ] || fail "files not the player's own: $(find "$(home 1)" ! -uid 40001)"
fi

# The second player knows nothing of the first one's hero, and keeps his own.
[ "$(play 2 --load Первый)" = 1 ] || fail "the second player loaded the first one's hero"
[ "$(play 2 --seed 2 --new-game Второй)" = 0 ] || fail "the second player's new game"
has_hero 2 Второй || fail "the hero is not in the second player's index"
! has_hero 2 Первый || fail "the second player's index names the first one's hero"
! has_hero 1 Второй || fail "the first player's index names the second one's hero"

# One game per state folder: while the first player's folder is held, he cannot play a
# second game, and the second player still can.
exec {held}>"$(state 1)/mirrorgate.lock"
flock -n "$held" || fail "cannot hold the first player's lock"
[ "$(play 1 --load Первый)" = 1 ] || fail "a second game in a held state folder"
[ "$(play 2 --load Второй)" = 0 ] || fail "another player's game waits for the first one's lock"
exec {held}>&-

[ "$(listing)" = "$before" ] || fail "the installed prefix changed: $(diff <(echo "$before") <(listing))"
echo "installed game: two players, read-only prefix, all files in the state folders"
