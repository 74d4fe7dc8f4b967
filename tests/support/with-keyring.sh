#!/bin/sh
# Runs a test on a private session bus (with-bus.sh) that can start the keyring and its prompts
# only, with a throw-away, unlocked gnome-keyring and an isolated HOME, so that the user's own
# login keyring is never touched.
#
# With --no-collection first, the keyring is left for the bus to start on first use, as in a
# fresh session where nothing unlocked it at login: it has no login collection. No display is
# passed on, so the keyring's prompt to create one cannot show and is dismissed.
# TESSARINE_TEST_KEYRING_WITHOUT_COLLECTION tells the test that this is its situation.
set -e
command -v gnome-keyring-daemon >/dev/null || { echo "gnome-keyring-daemon is missing (install gnome-keyring)" >&2; exit 1; }
collection=yes
if [ "$1" = "--no-collection" ]; then
  collection=no
  shift
fi
here=$(dirname "$0")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home/.local/share" "$root/home/.config"
export HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share" XDG_CONFIG_HOME="$root/home/.config"
keyring="--service org.freedesktop.secrets.service --service org.gnome.keyring.service"
# The prompts come from gcr; without them the keyring dismisses its prompt all the same.
for prompter in org.gnome.keyring.SystemPrompter.service org.gnome.keyring.PrivatePrompter.service; do
  [ -f "/usr/share/dbus-1/services/$prompter" ] && keyring="$keyring --service $prompter"
done
if [ "$collection" = no ]; then
  unset DISPLAY WAYLAND_DISPLAY
  export TESSARINE_TEST_KEYRING_WITHOUT_COLLECTION=1
  # shellcheck disable=SC2086
  exec "$here/with-bus.sh" $keyring "$@"
fi
# shellcheck disable=SC2086
exec "$here/with-bus.sh" $keyring sh -c 'printf throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' sh "$@"
