#!/bin/sh
# Sets up the machine, builds Tessarine and starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset run
cmake --build --preset run
exec build/bin/tessarine "$@"
