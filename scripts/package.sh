#!/bin/sh
# Sets up the machine, builds the application optimised (the package preset, in build-package/)
# and makes its Debian package with CPack; prints the package's path.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
rm -f build-package/tessarine_*.deb
cmake --workflow --preset package
ls -1 "$PWD"/build-package/tessarine_*.deb
