#!/bin/sh
# Builds the benchmarks optimised (no sanitizers) and runs each; every one prints its table.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARINE_TESTS=OFF
cmake --build build-bench
for b in build-bench/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done
