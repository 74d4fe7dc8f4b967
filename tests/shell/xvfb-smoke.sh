#!/bin/sh
# Starts the real application on a fresh home under Xvfb, waits for its window, takes a
# screenshot of the screen, quits with Ctrl+Q as a user would and expects exit status 0 with
# nothing from the sanitizers.
# Usage: xvfb-smoke.sh <tessarine> <screengrab> <screenshot.png>
set -eu

if [ "${1:-}" != "--inner" ]; then
    for tool in Xvfb xwininfo xdotool dbus-run-session; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
    done
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/home" "$work/run"
    chmod 700 "$work/run"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
           XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
    unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORM
    # A private bus that can start the keyring and nothing else the machine has (a notification
    # daemon would be started by the application's question at launch).
    "$(dirname "$0")/../support/with-bus.sh" --service org.freedesktop.secrets.service \
        --service org.gnome.keyring.service "$0" --inner "$@" "$work"
    exit $?
fi

shift
app=$1 grab=$2 shot=$3 work=$4

# Xvfb picks a free display itself and writes its number once it accepts clients: choosing one
# by its lock file first, as xvfb-run -a does, races with any other server starting beside it.
# Without -noreset the server resets each time its last client leaves, and drops a client whose
# connection it has not yet set up: the application, starting while xwininfo below comes and goes,
# then could not connect to the display now and then.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY

cd "$HOME"
"$app" >"$work/app.log" 2>&1 &
pid=$!

shown=""
for _ in $(seq 150); do
    if xwininfo -root -tree | grep -q ' Tessarine"'; then shown=1; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
if [ -z "$shown" ]; then
    echo "no Tessarine window appeared" >&2
    kill "$pid" 2>/dev/null || true
    cat "$work/app.log" "$work/xvfb.log" >&2
    exit 1
fi
sleep 1.5
mkdir -p "$(dirname "$shot")"
"$grab" "$shot"

wid=$(xdotool search --onlyvisible --name ' Tessarine$' | head -1)
xdotool windowfocus --sync "$wid"
xdotool key ctrl+q

status=0
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
    echo "Ctrl+Q did not quit the application" >&2
    kill "$pid"
    status=1
fi
wait "$pid" || status=$?
cat "$work/app.log"
if grep -q -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$work/app.log"; then
    echo "the sanitizers reported a fault" >&2
    status=1
fi
[ -s "$shot" ] || { echo "no screenshot" >&2; status=1; }
exit $status
