#!/bin/sh
# Installs the build into a fresh prefix, moves that prefix elsewhere, and runs the game from
# there with no variable pointing back at the source tree: it must find its own content, write
# its version first in player.log, and refuse (exit 1, naming where it looked) once its content
# or every font is gone, never falling back on the source or build tree.
# Usage: relocated_install.sh BUILD_DIR SOURCE_DIR VERSION
set -eu
build=$1 source=$2 version=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/parkade-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
unset PARKADE_CONTENT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/parkade >/dev/null
mv "$work/stage/opt/parkade" "$work/moved"
rm -rf "$work/stage"
exe=""
for dir in games bin; do
  [ -x "$work/moved/$dir/parkade" ] && exe="$work/moved/$dir/parkade"
done
[ -n "$exe" ] || fail "no installed parkade under $work/moved"
for f in share/parkade/scenes.json share/applications/parkade.desktop \
         share/metainfo/io.github.parkade.Parkade.metainfo.xml \
         share/icons/hicolor/16x16/apps/parkade.png share/icons/hicolor/512x512/apps/parkade.png \
         share/man/man6/parkade.6.gz share/doc/parkade/copyright; do
  [ -f "$work/moved/$f" ] || fail "not installed: $f"
done

cd "$work"
"$exe" --version | grep -q "^parkade $version " || fail "--version does not say $version"
"$exe" --demo --headless --level 1 --data-dir "$work/data" >"$work/demo.out" 2>&1 ||
  fail "the installed demo failed: $(cat "$work/demo.out")"
head -n 1 "$work/data/player.log" | grep -q "Parkade $version " || fail "player.log does not start with the version"
grep -q "Interface fonts: DejaVu Sans" "$work/data/player.log" || fail "the fonts were not named"

# No usable font: a font configuration with no fonts in it.
mkdir "$work/nofonts"
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
  "$work/nofonts" "$work/nofonts/cache" >"$work/nofonts.conf"
if FONTCONFIG_FILE="$work/nofonts.conf" "$exe" --headless --frames 1 --data-dir "$work/data2" \
     >/dev/null 2>"$work/font.err"; then
  fail "ran without any font"
fi
grep -q "No usable interface font" "$work/font.err" || fail "no clear font message: $(cat "$work/font.err")"
grep -q "No usable interface font" "$work/data2/player.log" || fail "the font failure is not logged"

# Content gone: the game must say where it looked, not use the source tree's content.
rm -rf "$work/moved/share/parkade"
if "$exe" --headless --frames 1 --data-dir "$work/data3" >/dev/null 2>"$work/content.err"; then
  fail "ran with its content removed"
fi
grep -q "$work/moved/share/parkade" "$work/content.err" || fail "the error does not name the install: $(cat "$work/content.err")"
if grep -q "$source" "$work/content.err"; then fail "looked in the source tree: $(cat "$work/content.err")"; fi
echo "installed game runs from $work/moved"
