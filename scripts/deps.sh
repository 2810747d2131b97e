#!/bin/sh
# Installs the Debian 12 packages the build, the tests and the .deb check need, and no others.
#   build:    compiler and tools; SDL2, epoxy, Bullet, OpenAL, SQLite, fontconfig, cereal (the
#             shop's vehicle file), nlohmann-json, stb, zlib (packing recorded runs); GoogleTest, Google Benchmark
#   tests:    DejaVu fonts (the interface's), Xvfb and Mesa's software GL and EGL
#   package:  dpkg-dev and file (dpkg-shlibdeps works out the .deb's Depends),
#             desktop-file-utils and appstream (validate the desktop entry and metainfo)
set -eu
PKGS="cmake ninja-build g++ pkg-config git \
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libsqlite3-dev libfontconfig-dev \
  libcereal-dev nlohmann-json3-dev libstb-dev zlib1g-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl-mesa0 libegl1 \
  dpkg-dev file desktop-file-utils appstream"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
