#!/bin/sh
# Installs every Debian 12 package the build, the game and the tests need.
set -eu
PKGS="cmake ninja-build g++ pkg-config git \
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libsqlite3-dev libcereal-dev \
  nlohmann-json3-dev libstb-dev fonts-dejavu-core \
  xvfb xauth mesa-utils libgl1-mesa-dri libegl-mesa0 libegl1 \
  libgtest-dev libgmock-dev libbenchmark-dev"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
