#!/usr/bin/env bash
# The Debian package as a packager checks it: made by cpack from the build, holding the game,
# its data, menu entry, icons, manual and tools and nothing a game writes; its control fields;
# no lintian errors; and unpacked into a throw-away root, a game that plays and saves in the
# player's home.
# Usage: deb_package_test.sh BUILD_DIR
set -euo pipefail
build=$1

work=$(mktemp -d /tmp/mg_package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/package/mirrorgate_*_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no single mirrorgate_VERSION_ARCH.deb: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# The layout: paths as dpkg lists them, a link followed by its target.
dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/files"
for file in usr/bin/mirrorgate usr/games/mirrorgate usr/bin/levelc usr/bin/scriptcheck usr/bin/packcheck \
    usr/share/mirrorgate/levels/main.lev.dat usr/share/mirrorgate/levels/gogo.lev.dat \
    usr/share/mirrorgate/speak/60010.txt usr/share/mirrorgate/read/1.txt \
    usr/share/applications/org.mirrorgate.Mirrorgate.desktop \
    usr/share/metainfo/org.mirrorgate.Mirrorgate.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/mirrorgate.png usr/share/icons/hicolor/128x128/apps/mirrorgate.png \
    usr/share/icons/hicolor/256x256/apps/mirrorgate.png usr/share/icons/hicolor/scalable/apps/mirrorgate.svg \
    usr/share/man/man6/mirrorgate.6.gz usr/share/man/man1/levelc.1.gz usr/share/doc/mirrorgate/copyright usr/share/doc/mirrorgate/changelog.gz; do
  grep -qx "./$file" "$work/files" || fail "$file is not in the package"
done
! grep -E '/save/|/temp/|\.lock$|\.sa[vz]|random\.|incoming' "$work/files" || fail "the package holds files a game writes"
! grep -E '^\./(usr/local|home|tmp|root)' "$work/files" || fail "files outside /usr"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
# Fields are read whole before they are searched: "grep -q" stops reading at its match,
# and a writer still writing would then fail the pipeline.
depends=$(field Depends | tr ',' '\n')
for needed in fonts-dejavu-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libbz2-1.0 libpng16-16 libc6; do
  grep -q "^ *$needed\b" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
done
description=$(field Description)
grep -q 'roguelike' <<<"$description" || fail "no English description"
grep -q 'рогалик' <<<"$description" || fail "no Russian description"

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports errors"; }

# Unpacked anywhere, the game finds its data beside its program and plays in the home given.
dpkg-deb -x "$deb" "$work/root"
mkdir "$work/home"
(cd "$work/home" && env -i HOME="$work/home" "$work/root/usr/games/mirrorgate" --headless --seed 1 --new-game Тест \
  --keys s >/dev/null 2>&1) || fail "the unpacked game does not play"
grep -qx 'Тест' <<<"$(iconv -f cp1251 -t utf-8 <"$work/home/.local/share/mirrorgate/save/saves.dat" | tr -d '\r')" ||
  fail "the unpacked game's save is not in the player's home"
echo "package layout, control fields, lintian and a game from the unpacked package: fine"
