#!/bin/sh
# Builds the Debian package from a built tree (default build/ci), installs it the way a player
# would (`apt-get install ./parkade_*.deb`, which also installs what it depends on), and runs the
# installed game from outside the source tree; then validates the installed desktop entry,
# AppStream metainfo and manual page. Needs root or sudo. The package is removed again at the
# end unless PARKADE_KEEP_PACKAGE=1.
set -eu
cd "$(dirname "$0")/.."
build=$(cd "${1:-build/ci}" && pwd)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
work=$(mktemp -d "${TMPDIR:-/tmp}/parkade-package-XXXXXX")
trap 'cd /; rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
cd "$work"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ./parkade_*.deb
[ "${PARKADE_KEEP_PACKAGE:-0}" = 1 ] ||
  trap 'cd /; rm -rf "$work"; $SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y parkade >/dev/null' EXIT

# Distributions keep games in /usr/games, which root's PATH leaves out.
PATH="$PATH:/usr/games"
unset PARKADE_CONTENT
echo "installed: $(command -v parkade)"
parkade --version
parkade --demo --headless --level 1 --data-dir "$work/data"
desktop-file-validate /usr/share/applications/parkade.desktop
appstreamcli validate --no-net /usr/share/metainfo/io.github.parkade.Parkade.metainfo.xml
if command -v man >/dev/null 2>&1; then
  warnings=$(man --warnings -l /usr/share/man/man6/parkade.6.gz 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "parkade.6: $warnings" >&2; exit 1; }
fi
echo "package check passed"
