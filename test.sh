#!/bin/sh
# Builds the program and every test, then runs the tests.
set -eu
cd "$(dirname "$0")"
echo "Building the program and the tests (about 700 steps: a first build takes 5 to 20 minutes on 4 cores, depending on the machine, twice that on 2)..."
./scripts/setup.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"
