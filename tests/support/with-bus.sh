#!/bin/sh
# Runs a test on a private session bus that can start exactly the services named, and nothing
# the machine happens to have installed (a notification daemon, a portal): what the test sees is
# the same on every desktop. A missing dbus-run-session fails the test: no silent skip.
#
# Usage: with-bus.sh [--service <file>]... <test> [args...]
# Each <file> is a D-Bus service file of /usr/share/dbus-1/services (or a path) that the bus may
# start. TESSARINE_TEST_BARE_BUS tells a test that its bus can start nothing at all.
set -e
command -v dbus-run-session >/dev/null || { echo "dbus-run-session is missing (install dbus)" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/services" "$root/run"
chmod 700 "$root/run"
services=0
while [ "${1:-}" = "--service" ]; do
  case "$2" in
    /*) file=$2 ;;
    *) file=/usr/share/dbus-1/services/$2 ;;
  esac
  [ -f "$file" ] || { echo "the D-Bus service file $file is missing" >&2; exit 1; }
  ln -s "$file" "$root/services/"
  services=$((services + 1))
  shift 2
done
cat > "$root/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$root/run</listen>
  <servicedir>$root/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
export XDG_RUNTIME_DIR="$root/run"
if [ "$services" -eq 0 ]; then
  export TESSARINE_TEST_BARE_BUS=1
fi
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION KDE_SESSION_VERSION
dbus-run-session --config-file="$root/bus.conf" -- "$@"
