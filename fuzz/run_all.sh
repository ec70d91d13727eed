#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds each (60 by default).
set -euo pipefail
here="$(dirname "$0")"
for script in "${here}"/run_*.sh; do
  [ "$(basename "${script}")" = run_all.sh ] && continue
  echo "== ${script}"
  "${script}" "${1:-60}"
done
