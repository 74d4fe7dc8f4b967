#!/bin/sh
# Runs a test on a private session bus that can start no service at all: a desktop session
# without a keyring. TESSARINE_TEST_BARE_BUS tells the test that this bus is safe to use.
set -e
command -v dbus-run-session >/dev/null || { echo "dbus-run-session is missing (install dbus)" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/services" "$root/run"
chmod 700 "$root/run"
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
export XDG_RUNTIME_DIR="$root/run" TESSARINE_TEST_BARE_BUS=1
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION KDE_SESSION_VERSION
dbus-run-session --config-file="$root/bus.conf" -- "$@"
