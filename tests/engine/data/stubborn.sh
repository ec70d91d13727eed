#!/bin/sh
# Answers the handshake but ignores "quit", and stays after its input is closed.
while read -r line; do
  [ -n "$ENGINE_LOG" ] && printf '%s\n' "$line" >> "$ENGINE_LOG"
  case "$line" in
    uci) echo "id name Stubborn"; echo "uciok" ;;
    go*) echo "bestmove e7e5" ;;
  esac
done
sleep 60
