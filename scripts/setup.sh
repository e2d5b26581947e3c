#!/bin/sh
# Installs what the build needs (Debian 12), then configures and builds: the
# targets named as arguments, or everything (the program and every test).
set -eu
cd "$(dirname "$0")/.."

PACKAGES="cmake ninja-build g++ lld pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite \
libqt6sql6-odbc tdsodbc unixodbc-dev libsqlite3-dev libzip-dev libgl-dev \
xvfb xauth fonts-noto-cjk qt6-translations-l10n"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# No --parallel: without a count it would override CMAKE_BUILD_PARALLEL_LEVEL,
# which limits the jobs (Ninja's own default is the processors and two more).
if [ "$#" -gt 0 ]; then
    cmake --build build --target "$@"
else
    cmake --build build
fi
