#!/usr/bin/env bash
# Builds the PGN and FEN fuzz target with clang in its own folder and runs it, for 60 seconds
# unless a number of seconds is given. Exits non-zero when the fuzzer finds a fault; the input
# that caused it is left in the build folder as crash-*.
set -euo pipefail
source "$(dirname "$0")/build_target.sh" pgn "${1:-60}" pgn_fuzz

# Seeds: the test games and a few positions.
corpus="${build}/pgn-corpus"
mkdir -p "${corpus}"
cp "${root}"/tests/rules/data/pgn/*.pgn "${corpus}/"
printf 'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1' > "${corpus}/kiwipete.fen"
printf '8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1' > "${corpus}/enpassant.fen"
printf 'n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1' > "${corpus}/promotions.fen"

cd "${build}"
"${build}/bin/pgn_fuzz" -max_total_time="${seconds}" -max_len=4096 -print_final_stats=1 "${corpus}"
