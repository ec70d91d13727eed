#!/usr/bin/env bash
# Builds the saved-game and FEN fuzz target with clang in its own folder and runs it, for 60
# seconds unless a number of seconds is given. Exits non-zero when the fuzzer finds a fault.
set -euo pipefail
source "$(dirname "$0")/build_target.sh" gamefile "${1:-60}" gamefile_fuzz

corpus="${build}/gamefile-corpus"
mkdir -p "${corpus}"
printf '42356324\n11111111\n00000000\n00000000\n00000000\n00000000\nAAAAAAAA\nDBCEFCBD\n2\n1\n\n\n\n\n' \
    > "${corpus}/opening.chs"
printf 'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1' > "${corpus}/kiwipete.fen"
printf '8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1' > "${corpus}/enpassant.fen"

cd "${build}"
"${build}/bin/gamefile_fuzz" -max_total_time="${seconds}" -max_len=2048 -print_final_stats=1 "${corpus}" "${root}/fuzz/corpus/gamefile"
