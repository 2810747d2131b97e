#!/bin/sh
# Sets up, builds and runs every test: the normal build, then the sanitizer build, then the ad
# networks' thread test under ThreadSanitizer (a small build of its own).
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
for preset in ci asan tsan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
