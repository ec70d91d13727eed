#!/bin/sh
# The real engine with every line it reads copied to $ENGINE_LOG, so a test sees the wire.
tee -a "$ENGINE_LOG" | /usr/games/stockfish
