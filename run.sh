#!/bin/sh
# Always starts on the embedded demo database (build/demo), never on your own
# settings (~/.config/Tessaly2011.ini): the README says how to start on those.
# Builds the program first (not the tests: ./test.sh builds those).
set -eu
cd "$(dirname "$0")"
if [ ! -x build/tessaly-settings ]; then
    echo "Building the program (225 steps: a first build takes 2 to 8 minutes on 4 cores, depending on the machine, twice that on 2; later ones only what changed)..."
else
    echo "Building what changed..."
fi
./scripts/setup.sh tessaly-settings tessaly-demo-db

DEMO="$PWD/build/demo"
mkdir -p "$DEMO/config"
./build/tessaly-demo-db --if-stale "$DEMO/tessaly-demo.db"
# The demo keeps its settings apart from the user's own database settings.
cat > "$DEMO/config/Tessaly2011.ini" <<INI
[DBConfig]
Driver=SQLite
DBname=$DEMO/tessaly-demo.db
INI
export XDG_CONFIG_HOME="$DEMO/config"
echo "Starting on the demo database $DEMO/tessaly-demo.db (not on your own settings file)."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display here: the program runs on a virtual display (xvfb-run), unseen; end it with Ctrl+C."
    exec xvfb-run -a ./build/tessaly-settings "$@"
fi
exec ./build/tessaly-settings "$@"
