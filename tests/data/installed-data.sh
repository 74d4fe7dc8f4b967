#!/bin/sh
# Installs the build's "data" component into a temporary prefix, as the package does, and checks
# what lands there: every file a desktop, a software centre, man and the project-root search look
# for, under its name; the AppStream release of this version; no Python caches.
# Usage: installed-data.sh <cmake> <build folder> <version>
set -eu
cmake=$1 build=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --component data --prefix "$work/usr" >/dev/null
cd "$work/usr"
status=0
for path in share/applications/org.tessarine.Tessarine.desktop \
    share/metainfo/org.tessarine.Tessarine.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.tessarine.Tessarine.svg \
    share/man/man1/tessarine.1.gz share/doc/tessarine/copyright \
    share/tessarine/Backend/training_runner.py share/tessarine/Backend/hf_upload.py \
    share/tessarine/vendor/velotune/velotune/__init__.py; do
    [ -f "$path" ] || { echo "not installed: $path" >&2; status=1; }
done
for size in 16 22 24 32 48 64 128 256 512; do
    png=share/icons/hicolor/${size}x$size/apps/org.tessarine.Tessarine.png
    # The PNG header's width and height, big-endian, at bytes 16 to 23.
    got=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$got" = "${size}x$size" ] || { echo "$png: ${got:-missing}, not ${size}x$size" >&2; status=1; }
done
gzip -t share/man/man1/tessarine.1.gz || status=1
zcat share/man/man1/tessarine.1.gz | grep -q "^\.TH TESSARINE 1 .*\"Tessarine $version\"" \
    || { echo "the manual page does not name version $version" >&2; status=1; }
desktop=share/applications/org.tessarine.Tessarine.desktop
# The menu starts the installed program and shows the installed icon.
for line in '^Exec=tessarine$' '^Icon=org.tessarine.Tessarine$'; do
    grep -q "$line" "$desktop" || { echo "$desktop has no line $line" >&2; status=1; }
done
metainfo=share/metainfo/org.tessarine.Tessarine.metainfo.xml
# What a software centre shows, which the validator lets pass without.
for element in '<project_license>Apache-2.0</project_license>' '<summary>' '<description>' \
    '<launchable type="desktop-id">org.tessarine.Tessarine.desktop</launchable>' \
    '<screenshot type="default">' '<caption>' '<content_rating type="oars-1.1"' '<release version=".*" date="'; do
    grep -q "$element" "$metainfo" || { echo "$metainfo has no $element" >&2; status=1; }
done
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -1)
[ "$newest" = "$version" ] \
    || { echo "the newest AppStream release is \"$newest\", not the project's $version: add its release" >&2; status=1; }
caches=$(find share/tessarine -name __pycache__ -o -name '*.pyc')
[ -z "$caches" ] || { echo "Python caches installed: $caches" >&2; status=1; }
[ "$status" -eq 0 ] && echo "installed data complete for $version"
exit "$status"
