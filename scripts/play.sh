#!/bin/sh
# Sets up, builds and starts the game; extra arguments go to the game.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target parkade
exec build/release/app/parkade "$@"
