#!/usr/bin/env bash
# Builds the record-file fuzz target with clang in its own folder and runs it, for 60 seconds
# unless a number of seconds is given. Exits non-zero when the fuzzer finds a fault; the input
# that caused it is left in the build folder as crash-*.
set -euo pipefail
source "$(dirname "$0")/build_target.sh" records "${1:-60}" records_fuzz records_gen

# Seeds: the files the program ships with, each behind the byte that picks its kind
# (0 club, 1 network history, 2 engine history), and a club with a member and a champion.
corpus="${build}/records-corpus"
mkdir -p "${corpus}" "${build}/records-shipped"
"${build}/store/records_gen" "${build}/records-shipped" > /dev/null
kind=0
for name in Chess.clb Chess.net Chess.uci; do
    { printf "\\$(printf '%03o' "${kind}")"; cat "${build}/records-shipped/${name}"; } \
        > "${corpus}/seed-${name}"
    kind=$((kind + 1))
done
{
    printf '\000'
    printf '%s\r\n' \
        'Anna      KgQjWdEhRz    23    12     9     2      3 1 1 1   0 1250 1180'
    for _ in 1 2 3 4; do printf '%070d\r\n' 0 | tr 0 '#'; done
    printf '%s\r\n' 'Anna            8'
    for _ in 1 2 3 4 5 6 7 8 9; do printf '%017d\r\n' 0 | tr 0 '#'; done
    printf '\177sclb record file\r\n'
    printf '%s\r\n' 'releaselnx000000000000000000'
} > "${corpus}/seed-member.clb"

cd "${build}"
"${build}/bin/records_fuzz" -max_total_time="${seconds}" -max_len=4096 -print_final_stats=1 \
    "${corpus}" "${root}/fuzz/corpus/records"
