#!/usr/bin/env bash
# Builds the online fuzz targets (service replies, service requests) with clang in their own
# folder and runs each for 60 seconds unless a number of seconds is given. Exits non-zero when a
# fuzzer finds a fault; the input that caused it is left in the build folder as crash-*.
set -euo pipefail
source "$(dirname "$0")/build_target.sh" online "${1:-60}" replies_fuzz service_request_fuzz

corpus="${build}/replies-corpus"
mkdir -p "${corpus}"
printf '%s' '$Genova Italy 1-021 M snow@mail.no 01.02.2025 xxx xxx xxx 15 0 0$' > "${corpus}/user"
printf '%s' '$x Snow Genova Italy 1-021 M 1.5*$x Bob Oslo Norway 1-030 M 0.65*' > "${corpus}/top"
printf '%s' '$ ok#' > "${corpus}/ack"
printf '%s' 'AccPath=5IFG#StatPath=Sxzz#NewsChess3.8=Y#a#b#c#1#' > "${corpus}/directory"
# A registration file as the program writes it.
printf '%b' 'IMN\r\n3xEBnD\r\nLQEN5OK\r\nuBuUaB\r\nXdY8llfHRZIlxLj1\r\n3B\r\nbdJrl+GfO8U1yAIr+uQkzsnnYTMfg3AVXG6BKtSr\r\n###\r\n###\r\n-1906437324\r\n' > "${corpus}/chess-wot"

requests="${build}/requests-corpus"
mkdir -p "${requests}"
printf '\0%s' 'nick=Snow&pw=pass12&city=Genova&country1=Italy&country2=1-021&sex=M&email=a@b.c&dater=1&R01=x&R02=x&R03=x&R04=0&R05=0&R06=0' > "${requests}/create"
printf '\0%s' 'nick=Snow&pw=pass12&label0=0' > "${requests}/read"
printf '\0%s' 'nick=Bob&labelzarsave=0&R04=5&owner=Snow&pw=pass12' > "${requests}/zars"
printf '\1%s' 'gid=27&R1=1&R2=0&R3=1' > "${requests}/counters"
printf '\2%s' 'gid=27&nick=Snow&city=Genova&country=1-021&score=5&R7=a&R8=4.0&R9=b&R10=c&*' > "${requests}/post"

cd "${build}"
"${build}/bin/replies_fuzz" -max_total_time="${seconds}" -max_len=4096 -print_final_stats=1 "${corpus}"
"${build}/bin/service_request_fuzz" -max_total_time="${seconds}" -max_len=4096 -print_final_stats=1 "${requests}"
