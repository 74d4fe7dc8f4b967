#!/bin/sh
# Measures the application window's own cost beside plain Qt references, in one run: builds the
# application, the reference programs and the metrics benchmarks optimised (no sanitizers) in
# build-rel, then runs windowbench.py under its own Xvfb inside a session bus. Arguments go to
# windowbench.py (--help lists them; --cases idle,startup picks cases; --lines 200000 is quick).
set -eu
cd "$(dirname "$0")/../.."
for tool in Xvfb xdotool xwininfo dbus-run-session python3 cmake ninja; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
build=${TESSARINE_BENCH_BUILD:-build-rel}
if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=""
    command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARINE_SANITIZE=OFF \
        -DTESSARINE_TESTS=OFF $launcher
fi
cmake --build "$build" --target tessarine windowreference windowbenchtool \
    bench_trainingmetricio bench_joboutput
exec dbus-run-session -- python3 bench/window/windowbench.py --build "$build" "$@"
