#!/bin/sh
# Installs the Debian packages that the build, the tests and the application need, when any is
# missing. Runs apt-get as root, through sudo otherwise; does nothing when all are there.
set -eu

packages="cmake ninja-build g++ pkg-config ccache qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-httpserver-dev
qt6-tools-dev libqt6opengl6-dev libxkbcommon-dev libgl-dev libvulkan-dev qtkeychain-qt6-dev libsecret-1-0 libsimdjson-dev libbenchmark-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra dbus
gnome-keyring python3 python3-venv bootstrap-icons clang-format xvfb x11-utils xdotool qt6-wayland at-spi2-core
qt6-l10n-tools qt6-translations-l10n fonts-noto-cjk
appstream desktop-file-utils dpkg-dev file openssh-client openssh-server"

# One query for all of them: a package that is not installed, or unknown, prints no "ok installed".
# shellcheck disable=SC2086
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' $packages 2>/dev/null \
    | awk '/ install ok installed$/ { printf "%s ", $1 }')"
missing=""
for p in $packages; do
    case "$installed" in
        *" $p "*) ;;
        *) missing="$missing $p" ;;
    esac
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "These packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -qq
# shellcheck disable=SC2086
$as_root apt-get install -y -qq --no-install-recommends $missing
