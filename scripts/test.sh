#!/bin/sh
# Sets up, builds and runs every test: the normal build, then the sanitizer build.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
for preset in ci asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
