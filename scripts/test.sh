#!/bin/sh
# Sets up, builds and runs every test: the normal build, then the sanitizer build, then the ad
# networks' thread test under ThreadSanitizer (a small build of its own). After the normal build
# its .deb is built, installed and run (scripts/check_package.sh) where that can be done: with
# apt-get, as root or with sudo that needs no password; elsewhere that step is skipped, said so.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
can_install() {
  command -v apt-get >/dev/null 2>&1 && { [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; }
}
for preset in ci asan tsan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
  if [ "$preset" = ci ]; then
    if can_install; then
      scripts/check_package.sh build/ci
    else
      echo "test.sh: skipping the package check: installing the .deb needs apt-get and root or sudo"
    fi
  fi
done
