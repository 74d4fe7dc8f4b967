#!/bin/sh
# Builds the benchmarks optimised (no sanitizers) and runs each; every one prints its table.
# Arguments go to every program.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset bench
for b in build-release/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done
