#!/usr/bin/env bash
# Builds the network-record fuzz target with clang in its own folder and runs it, for 60 seconds
# unless a number of seconds is given. Exits non-zero when the fuzzer finds a fault; the input
# that caused it is left in the build folder as crash-*.
set -euo pipefail
source "$(dirname "$0")/build_target.sh" peer "${1:-60}" peer_fuzz

# Seeds: a hello, the reply, an opening exchanged with time records, chat and the draw steps.
corpus="${build}/peer-corpus"
mkdir -p "${corpus}"
printf '\024zar2715connect1Anna$1400' > "${corpus}/seed-hello"
printf '\007connect2Borishh7555#### #### ####' > "${corpus}/seed-reply"
printf '\003hh7555#### #### ####hh2454#### #### ####ht00012050 #### ####' > "${corpus}/seed-moves"
printf '\037shi therehh7555#### #### ####ht000307123 #### ####hxni1 #### #### ####' \
    > "${corpus}/seed-chat"
printf '\012hxni2 #### #### ####hxni3 #### #### ####hxwon #### #### ####' > "${corpus}/seed-ends"

cd "${build}"
"${build}/bin/peer_fuzz" -max_total_time="${seconds}" -max_len=2048 -print_final_stats=1 \
    "${corpus}"
