#!/bin/sh
# Answers the handshake, then dies when it is asked for its first move.
while read -r line; do
  case "$line" in
    uci) echo "id name Crasher"; echo "uciok" ;;
    go*) echo "info depth 1"; kill -9 $$ ;;
    quit) exit 0 ;;
  esac
done
