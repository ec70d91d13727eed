#!/bin/sh
# Plays Black's a-pawn down to b1 and promotes it to a queen by letter, then has no move left.
# Logs every line it reads to $ENGINE_LOG when that is set.
moves="a7a5 a5a4 a4b3 b3a2 a2b1q"
while read -r line; do
  [ -n "$ENGINE_LOG" ] && printf '%s\n' "$line" >> "$ENGINE_LOG"
  case "$line" in
    uci) echo "id name Promoter"; echo "id author Test Suite"; echo "uciok" ;;
    go*)
      set -- $moves
      if [ $# -eq 0 ]; then echo "bestmove (none)"; else
        echo "info depth 1 score cp 0"
        printf 'bestmove %s ponder a1b1\r\n' "$1"
        shift; moves="$*"
      fi ;;
    quit) exit 0 ;;
  esac
done
