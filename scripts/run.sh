#!/bin/sh
# Sets up the machine, builds Tessarine and starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARINE_TESTS=OFF
cmake --build build --target tessarine
exec build/bin/tessarine "$@"
