#!/usr/bin/env bash
# Installs what is missing, builds everything in Release and runs every test through CTest.
# The service's tests run on SQLite and, on a throw-away PostgreSQL cluster started here on
# 127.0.0.1 (stopped and deleted at the end, also on failure), on PostgreSQL too. Under CI
# (CI=true) a cluster that cannot start fails the run; elsewhere those tests skip.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"

source scripts/pgcluster.sh
trap pgcluster_stop EXIT
if ! pgcluster_start; then
  if [ "${CI:-}" = "true" ]; then
    echo "test.sh: PostgreSQL is needed for the service's tests under CI" >&2
    exit 1
  fi
  echo "test.sh: no PostgreSQL; the service's PostgreSQL tests will skip" >&2
fi

cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
