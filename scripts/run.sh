#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program. Unless build/bin/Chess.svc
# names another online service, a local reference service is started on 127.0.0.1:8080 with its
# data under build/service-data, and stopped when the program ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"

service_base="$(sed -n '/./{p;q}' build/bin/Chess.svc 2>/dev/null | tr -d '\r' || true)"
if [ -z "${service_base}" ] || [ "${service_base%/}" = "http://127.0.0.1:8080" ]; then
  if (exec 3<>/dev/tcp/127.0.0.1/8080) 2>/dev/null; then
    echo "run.sh: something already listens on 127.0.0.1:8080; using it as the online service"
  elif [ -x build/bin/chess-service ]; then
    build/bin/chess-service --address 127.0.0.1 --port 8080 --data build/service-data \
      >build/service.out 2>>build/service.log &
    service_pid=$!
    trap 'kill "${service_pid}" 2>/dev/null; wait "${service_pid}" 2>/dev/null || true' EXIT
  fi
fi

if [ -x build/bin/chess ]; then
  build/bin/chess "$@"
else
  # Until the main window exists, a game in the terminal.
  build/bin/chesstool play "$@"
fi
