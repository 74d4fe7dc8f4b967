#!/bin/sh
# Sets up the machine, builds the libraries with AddressSanitizer and UBSan and the tests with
# AddressSanitizer (warnings as errors) and runs every test; arguments go to ctest.
#
# --ci (first) does what CI does on a clean clone: checks the formatting before it builds, and after
# the tests builds the optimised application and benchmarks (warnings as errors there too) and
# runs each benchmark once in its short mode, then makes the Debian package of that build.
set -eu
cd "$(dirname "$0")/.."
ci=false
if [ "${1:-}" = --ci ]; then
    ci=true
    shift
    # CI starts from a clean clone and an empty cache, where ccache only costs: hashing a test's
    # precompiled header and storing its object add a fifth to each compile.
    export CCACHE_DISABLE=1
fi
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset debug
if $ci; then
    cmake --build --preset debug --target format-check
fi
cmake --build --preset debug
ctest --preset debug --parallel "$jobs" "$@"

if $ci; then
    cmake --preset ci-release
    # The optimised application, its libraries and every benchmark: the tests ran above, and
    # building them all a second time would double the time CI takes on two cores.
    cmake --build --preset ci-release --target tessarine benchmarks
    ctest --preset ci-release --parallel "$jobs" --label-regex bench
    # The Debian package of that build, so that its rules and dependencies keep working between
    # releases (scripts/check-package.sh installs and runs it before one).
    (cd build-ci && cpack -G DEB)
fi
