#!/bin/sh
# The release check of the Debian package, as a user gets it: makes a fresh Debian 12 root with
# debootstrap, installs the package there with apt (without its recommendations, so that what it
# depends on is proved enough), starts the installed application under Xvfb there as an ordinary
# user, closes the tour and runs a stand-in training job to its end with the window's own keys,
# quits with Ctrl+Q, purges the package and what apt brought for it, and fails when a file is
# left that was not there before. It takes minutes and downloads the base system: the README says
# what it costs; run it before each release, not in CI.
#
# Usage: scripts/check-package.sh [--keep] [--screenshots] [package.deb]
#   package.deb    default: build-package/tessarine_*.deb, which scripts/package.sh makes
#   --keep         keeps the Debian root and the logs (their folder is printed)
#   --screenshots  takes the AppStream description's screenshots (data/screenshots/) from this run
# Environment: TESSARINE_CHECK_MIRROR, Debian's mirror (default http://deb.debian.org/debian);
#   TESSARINE_CHECK_SECURITY_MIRROR (default: debian-security beside it);
#   TESSARINE_CHECK_DIR, where the work folder is made (default /var/tmp).
# Needs root (debootstrap, chroot, mounts) and writes the screenshots to build-package/check/.
set -eu

if [ "${1:-}" = --inner ]; then
    shift
    inner=true
else
    inner=false
fi

if ! $inner; then
    cd "$(dirname "$0")/.."
    keep=false
    screenshots=false
    while [ $# -gt 0 ]; do
        case $1 in
            --keep) keep=true ;;
            --screenshots) screenshots=true ;;
            -*) echo "Unknown option: $1" >&2; exit 2 ;;
            *) break ;;
        esac
        shift
    done
    deb=${1:-}
    if [ -z "$deb" ]; then
        deb=$(ls -1t build-package/tessarine_*.deb 2>/dev/null | head -1)
        [ -n "$deb" ] || { echo "No package: run scripts/package.sh first, or name one." >&2; exit 2; }
    fi
    [ -f "$deb" ] || { echo "No such package: $deb" >&2; exit 2; }
    [ "$(id -u)" -eq 0 ] || { echo "The check needs root (debootstrap, chroot and mounts)." >&2; exit 2; }
    for tool in debootstrap chroot unshare; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install $tool)" >&2; exit 2; }
    done
    work=$(mktemp -d "${TESSARINE_CHECK_DIR:-/var/tmp}/tessarine-check.XXXXXX")
    shots="$PWD/build-package/check"
    mkdir -p "$shots"
    status=0
    # Its own mount and process namespaces: every mount and every process it started ends with it,
    # however it ends.
    unshare --mount --pid --fork --propagation private \
        "$0" --inner "$(realpath "$deb")" "$work" "$shots" "$PWD/scripts/xwd-to-png.py" || status=$?
    if $keep; then
        echo "Kept: $work"
    else
        rm -rf "$work"
    fi
    if [ "$status" -eq 0 ] && $screenshots; then
        cp "$shots/running.png" data/screenshots/train.png
        cp "$shots/finished.png" data/screenshots/live-metrics.png
        echo "The AppStream screenshots in data/screenshots/ are this run's."
    fi
    if [ "$status" -eq 0 ]; then
        echo "PASS: the package installs, runs a job and leaves nothing when purged."
    else
        echo "FAIL: see above." >&2
    fi
    exit "$status"
fi

deb=$1 work=$2 shots=$3 xwdtopng=$4
root="$work/root"
mirror=${TESSARINE_CHECK_MIRROR:-http://deb.debian.org/debian}
security=${TESSARINE_CHECK_SECURITY_MIRROR:-${mirror%/debian}/debian-security}
user=tester

say() { printf '\n== %s\n' "$*"; }
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
received() { awk '/:/ { sub(/:/, " "); if ($1 != "lo") bytes += $2 } END { print bytes + 0 }' /proc/net/dev; }
megabytes() { awk -v b="$1" 'BEGIN { printf "%.1f MB", b / 1e6 }'; }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
# Every file and folder of the root but the kernel's, the temporary ones, the test user's home
# (what a user made stays theirs, as with any package) and apt's downloads, indexes and logs.
file_list() {
    in_root find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp \
        -o -path "/home/$user" -o -path /var/cache/apt -o -path /var/lib/apt/lists -o -path /var/log \
        \) -prune -o -print | sort
}

started=$(date +%s)
rx0=$(received)
say "A fresh Debian 12 root from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 \
    || { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap did not finish"; }
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
in_root apt-get update -qq
# What a desktop session has and the check drives it with; none of it is the package's.
in_root apt-get install -y -qq --no-install-recommends xvfb x11-utils xdotool dbus >"$work/tools.log" 2>&1 \
    || { tail -20 "$work/tools.log" >&2; fail "the X server and tools did not install"; }
in_root useradd --create-home --shell /bin/bash "$user"
file_list >"$work/before.txt"
base_done=$(date +%s)
rx1=$(received)
base_disk=$(du -sx --block-size=1M "$root" | cut -f1)
echo "root ready in $((base_done - started)) s, $(megabytes $((rx1 - rx0))) received, ${base_disk} MB on disk"

say "Installing $(basename "$deb") with apt"
cp "$deb" "$root/tmp/"
in_root apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; fail "apt could not install the package"; }
grep -E "^(Need to get|After this operation)" "$work/install.log" || true
installed=$(date +%s)
rx2=$(received)
echo "installed in $((installed - base_done)) s, $(megabytes $((rx2 - rx1))) received"
for path in /usr/bin/tessarine /usr/libexec/tessarine-jobwatcher /usr/libexec/tessarine-askpass \
    /usr/share/applications/org.tessarine.Tessarine.desktop \
    /usr/share/metainfo/org.tessarine.Tessarine.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/org.tessarine.Tessarine.svg \
    /usr/share/icons/hicolor/128x128/apps/org.tessarine.Tessarine.png \
    /usr/share/man/man1/tessarine.1.gz /usr/share/doc/tessarine/copyright \
    /usr/share/tessarine/Backend/training_runner.py /usr/share/tessarine/vendor/velotune/velotune/__init__.py; do
    [ -e "$root$path" ] || fail "the package did not install $path"
done

say "The installed application under Xvfb, as $user"
cp "$xwdtopng" "$root/tmp/xwd-to-png.py"
cat >"$root/tmp/session.sh" <<'EOF'
#!/bin/sh
# Runs as the test user inside the root, on a session bus of its own.
set -eu
cd "$HOME"
mkdir -p /tmp/shots /tmp/fb
# The window alone, where it is on the screen (no window manager frames it).
shot() {
    geometry=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h "+" x "+" y }')
    python3 /tmp/xwd-to-png.py /tmp/fb/Xvfb_screen0 "/tmp/shots/$1.png" "$geometry"
    echo "screenshot $1.png ($geometry)"
}
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset -fbdir /tmp/fb 3>/tmp/display 2>/tmp/xvfb.log &
for _ in $(seq 100); do [ -s /tmp/display ] && break; sleep 0.1; done
[ -s /tmp/display ] || { echo "Xvfb did not start" >&2; cat /tmp/xvfb.log >&2; exit 1; }
DISPLAY=":$(tr -d '[:space:]' </tmp/display)"
export DISPLAY

# From the desktop entry's own command, as a menu starts it.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/org.tessarine.Tessarine.desktop)
$command >/tmp/app.log 2>&1 &
app=$!
wid=""
for _ in $(seq 300); do
    wid=$(xdotool search --onlyvisible --name ' Tessarine$' 2>/dev/null | head -1) || true
    [ -n "$wid" ] && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.2
done
[ -n "$wid" ] || { echo "no Tessarine window appeared" >&2; cat /tmp/app.log >&2; exit 1; }
xwininfo -id "$wid" | grep -E 'xwininfo|Width|Height|Map State'
sleep 2
shot launch

# The first-launch tour, closed as a user would, then the training job from the Train screen.
xdotool windowfocus --sync "$wid"
# The pointer out of the pictures: the screen's corner lies outside the window.
xdotool mousemove 1279 799
xdotool key Escape
sleep 1
shot train
xdotool key ctrl+Return
outcome=""
for _ in $(seq 600); do
    outcome=$(ls -1 "$HOME"/.tessarine/runs/*/run_outcome.json 2>/dev/null | head -1) || true
    [ -n "$outcome" ] && grep -q '"state": *"running"' "$outcome" && break
    sleep 0.2
done
sleep 1
shot running
# Live Metrics while the job runs: its row in the sidebar, where the window's default layout has it.
xdotool mousemove --window "$wid" 96 151 click 1
xdotool mousemove 1279 799
sleep 4
shot live-metrics
for _ in $(seq 900); do
    [ -n "$outcome" ] && ! grep -q '"state": *"running"' "$outcome" && break
    sleep 0.2
    outcome=$(ls -1 "$HOME"/.tessarine/runs/*/run_outcome.json 2>/dev/null | head -1) || true
done
sleep 1
shot finished
echo "run folder: $(dirname "$outcome")"
ls -1 "$(dirname "$outcome")"
cat "$outcome"; echo

xdotool windowfocus --sync "$wid"
xdotool key ctrl+q
for _ in $(seq 150); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$app" 2>/dev/null; then
    echo "Ctrl+Q did not quit the application" >&2
    exit 1
fi
code=0
wait "$app" || code=$?
echo "the application exited with status $code"
echo "-- its output:"
cat /tmp/app.log
grep -q '"state": *"finished"' "$outcome" || { echo "the job did not finish" >&2; exit 1; }
steps=$(sed -n 's/.*"steps": *\([0-9]*\).*/\1/p' "$outcome")
total=$(sed -n 's/.*"total": *\([0-9]*\).*/\1/p' "$outcome")
[ -n "$steps" ] && [ "$steps" = "$total" ] || { echo "the job ended after $steps of $total steps" >&2; exit 1; }
exit "$code"
EOF
chmod 755 "$root/tmp/session.sh"
session=0
mkdir -m 700 "$root/tmp/runtime-$user"
in_root chown "$user:$user" "/tmp/runtime-$user"
chroot --userspec="$user:$user" "$root" env -i HOME="/home/$user" USER="$user" LOGNAME="$user" \
    SHELL=/bin/bash PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="/tmp/runtime-$user" \
    TESSARINE_STANDIN_PACE=0.05 \
    dbus-run-session -- /tmp/session.sh || session=$?
ran=$(date +%s)
cp "$root"/tmp/shots/*.png "$shots/" 2>/dev/null || true
echo "screenshots in $shots"
[ "$session" -eq 0 ] || fail "the installed application did not run its job to the end (status $session)"
echo "ran in $((ran - installed)) s"
peak_disk=$(du -sx --block-size=1M "$root" | cut -f1)

say "A job run as root: Python's caches beside the installed stand-ins"
# Root may write into the package's folder, and Python then leaves its bytecode there: no file of
# the package, which the purge must take all the same.
in_root sh -c 'cd /usr/share/tessarine && PYTHONPATH=vendor/velotune python3 -m velotune --help >/dev/null'
ls -d "$root"/usr/share/tessarine/vendor/velotune/velotune/__pycache__ >/dev/null \
    || fail "the stand-in package was not imported as root"

say "Purging the package and what apt brought for it"
in_root apt-get purge -y tessarine >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "purge failed"; }
in_root apt-get autoremove --purge -y >>"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "autoremove failed"; }
file_list >"$work/after.txt"
purged=$(date +%s)
if ! diff "$work/before.txt" "$work/after.txt" >"$work/left.diff"; then
    echo "Files that differ from before the install (> left behind, < gone):" >&2
    grep '^[<>]' "$work/left.diff" | head -50 >&2
    fail "the purge left the root changed"
fi
echo "nothing left: $(wc -l <"$work/after.txt") paths as before the install"
echo "the user's own files stay in their home:"
find "$root/home/$user/.tessarine" "$root/home/$user/.config" -maxdepth 2 2>/dev/null | sed "s|^$root||" | head -20

say "Cost"
echo "time: $((purged - started)) s in all (base root $((base_done - started)) s, install $((installed - base_done)) s, run $((ran - installed)) s, purge $((purged - ran)) s)"
echo "network: $(megabytes $(($(received) - rx0))) received by this machine (base root $(megabytes $((rx1 - rx0))), package's dependencies $(megabytes $((rx2 - rx1))))"
echo "disk: ${peak_disk} MB at the most (the root before the install: ${base_disk} MB)"
