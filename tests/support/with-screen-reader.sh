#!/bin/sh
# Runs a widget test as a screen reader's session would have it: on the X11 platform of a private
# Xvfb, with the AT-SPI bus of a private session bus running and accessibility turned on, so that
# Qt makes accessibility active and sends its events (on the offscreen platform it sends none).
# The test reads the events itself (tests/support/accessibleevents.h); no screen reader runs.
#
# Usage: with-screen-reader.sh <test> [args...]
set -eu

if [ "${1:-}" != "--inner" ]; then
    for tool in Xvfb dbus-send dbus-run-session; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
    done
    [ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] \
        || { echo "the AT-SPI bus is missing (install at-spi2-core)" >&2; exit 1; }
    exec "$(dirname "$0")/with-bus.sh" --service org.a11y.Bus.service "$0" --inner "$@"
fi
shift

work=$(mktemp -d)
# Qt waits for the bus to be there rather than starting it: it is started first.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null
# Xvfb picks a free display itself and writes its number once it accepts clients (see
# tests/shell/xvfb-smoke.sh).
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
