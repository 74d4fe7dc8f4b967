#!/bin/sh
# Sets up the machine, builds everything with AddressSanitizer and UBSan, and runs every test.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARINE_SANITIZE=ON
cmake --build build-tests
jobs=$(nproc 2>/dev/null || echo 2)
cd build-tests
ctest --output-on-failure --parallel "$jobs" "$@"
