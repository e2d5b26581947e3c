#!/bin/sh
# Builds the program and every test, then runs the tests.
set -eu
cd "$(dirname "$0")"
echo "Building the program and the tests (about 700 steps: a first build takes about 5 minutes on 4 cores, 10 on 2)..."
./scripts/setup.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"
