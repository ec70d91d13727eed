#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
if [ -x build/bin/chess ]; then
  exec build/bin/chess "$@"
fi
# Until the main window exists, a game in the terminal.
exec build/bin/chesstool play "$@"
