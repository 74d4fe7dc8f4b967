#!/bin/sh
# Runs a test on a private session bus. A missing dbus-run-session fails the test: no silent skip.
set -e
command -v dbus-run-session >/dev/null || { echo "dbus-run-session is missing (install dbus)" >&2; exit 1; }
run_dir=$(mktemp -d)
chmod 700 "$run_dir"
trap 'rm -rf "$run_dir"' EXIT
export XDG_RUNTIME_DIR="$run_dir"
dbus-run-session -- "$@"
