#!/usr/bin/env bash
# Builds the settings-file fuzz target with clang in its own folder and runs it, for 60 seconds
# unless a number of seconds is given. Exits non-zero when the fuzzer finds a fault; the input
# that caused it is left in the build folder as crash-*.
set -euo pipefail
source "$(dirname "$0")/build_target.sh" settings "${1:-60}" settings_fuzz

# Seed: a file as the program writes it (Windows-1251: \350 is the true flag, \353 false).
corpus="${build}/settings-corpus"
mkdir -p "${corpus}"
printf '%s\r\n' \
    '<First Course, Level of complexity, Diagonal, Theme, X1, X2>' $'105\3531#L' \
    '<Sound, Voice, Time, Rain>' $'\353\350\353\350\350' \
    '<Board, Chess, Language>' '12171' \
    '<IP-address>' '192.168.0.7' '<Port>' '4400' '<Player>' $'\304\354\350\362\360\350\351' \
    '<UCI>' '/usr/games/stockfish' '12' \
    '<World Top Ten>' 'EY4dlkBtzuTxq30WxJRdcXxtrT9/zBq89JEg' \
    'Incognito' '2-017' 'Moscow' 'W' 'SxzzNo0MfvEb+PYOp1JHo0D1I4NIYi2ThUC' \
    > "${corpus}/seed-sample.cfg"

cd "${build}"
"${build}/bin/settings_fuzz" -max_total_time="${seconds}" -max_len=4096 -print_final_stats=1 \
    "${corpus}" "${root}/fuzz/corpus/settings"
