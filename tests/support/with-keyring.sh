#!/bin/sh
# Runs a test on a private session bus with a throw-away, unlocked gnome-keyring and an isolated
# HOME, so that the user's own login keyring is never touched.
#
# With --no-collection first, the keyring is left for the bus to start on first use, as in a
# fresh session where nothing unlocked it at login: it has no login collection. No display is
# passed on, so the keyring's prompt to create one cannot show and is dismissed.
# TESSARINE_TEST_KEYRING_WITHOUT_COLLECTION tells the test that this is its situation.
set -e
command -v dbus-run-session >/dev/null || { echo "dbus-run-session is missing (install dbus)" >&2; exit 1; }
command -v gnome-keyring-daemon >/dev/null || { echo "gnome-keyring-daemon is missing (install gnome-keyring)" >&2; exit 1; }
collection=yes
if [ "$1" = "--no-collection" ]; then
  collection=no
  shift
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home/.local/share" "$root/home/.config" "$root/run"
chmod 700 "$root/run"
export HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share" XDG_CONFIG_HOME="$root/home/.config"
export XDG_RUNTIME_DIR="$root/run"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION KDE_SESSION_VERSION
if [ "$collection" = no ]; then
  unset DISPLAY WAYLAND_DISPLAY
  export TESSARINE_TEST_KEYRING_WITHOUT_COLLECTION=1
  dbus-run-session -- "$@"
  exit
fi
dbus-run-session -- sh -c 'printf throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' sh "$@"
