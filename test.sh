#!/bin/sh
# Builds the program and every test, then runs the tests: all of them, or
# those the ctest arguments given choose (-R <name>).
set -eu
cd "$(dirname "$0")"
echo "Building the program and the tests (about 700 steps: a first build takes 5 to 20 minutes on 4 cores, depending on the machine, twice that on 2)..."
if [ "$#" -gt 0 ]; then
    echo "Every test is built; then only the tests chosen by $* run."
fi
./scripts/setup.sh
cd build
# CTEST_PARALLEL_LEVEL, when set, is how many tests run at once.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
