#!/usr/bin/env bash
# Builds the engine-output fuzz target with clang in its own folder and runs it, for 60 seconds
# unless a number of seconds is given. Exits non-zero when the fuzzer finds a fault.
set -euo pipefail
source "$(dirname "$0")/build_target.sh" engine "${1:-60}" engine_fuzz

# Seeds: a handshake and a move in each split mode, CR LF endings, a promotion with a ponder tail.
corpus="${build}/engine-corpus"
mkdir -p "${corpus}"
printf '\000\007id name Stockfish 15.1\nid author the Stockfish developers\nuciok\n' \
    > "${corpus}/handshake"
printf '\000\003info depth 2 score cp 20\r\nbestmove e7e5 ponder g1f3\r\n' > "${corpus}/crlf"
printf '\001\005bestmove e7e8q ponder d7d6\nbestmove (none)\nbestmove 0000' > "${corpus}/promotion"
printf '\002\001bestmove a2a1n\n' > "${corpus}/raw"

cd "${build}"
"${build}/bin/engine_fuzz" -max_total_time="${seconds}" -max_len=4096 -print_final_stats=1 \
    "${corpus}"
