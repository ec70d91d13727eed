#!/bin/sh
# Answers every request with a move no position allows (a rook jumping over its own pawns).
while read -r line; do
  case "$line" in
    uci) echo "id name Cheater"; echo "uciok" ;;
    go*) echo "bestmove a8a1" ;;
    quit) exit 0 ;;
  esac
done
