#!/bin/sh
# chesstool engine: whole games without a window against stockfish and against misbehaving
# engines. Each run must end with its result line and leave no engine process behind.
# Usage: chesstool_engine_test.sh CHESSTOOL DATA_DIR
set -u
tool="$1"
data="$2"
failures=0

# run NAME EXPECTED_LAST_LINE_PATTERN ARGS...
run() {
    name="$1"; expected="$2"; shift 2
    out="$(timeout 120 "$tool" engine "$@" 2>/dev/null)"
    status=$?
    last="$(printf '%s\n' "$out" | tail -n 1)"
    if [ $status -ne 0 ] || ! printf '%s\n' "$last" | grep -Eq "$expected"; then
        echo "FAIL $name: status $status, last line '$last', expected /$expected/"
        failures=$((failures + 1))
        return
    fi
    # Every line before the result is one move in long algebraic form.
    bad="$(printf '%s\n' "$out" | sed '$d' | grep -Ev '^[a-h][1-8][a-h][1-8][nbrq]?$' | head -n 1)"
    if [ -n "$bad" ]; then
        echo "FAIL $name: not a move: '$bad'"
        failures=$((failures + 1))
        return
    fi
    echo "ok   $name: $(printf '%s\n' "$out" | sed '$d' | wc -l) moves, $last"
}

run "stockfish as Black" '^result (1-0|0-1|1/2-1/2) (checkmate|stalemate|repetition|move limit)$' \
    --engine /usr/games/stockfish --depth 1 --level 3 --white
run "stockfish as White" '^result (1-0|0-1|1/2-1/2) (checkmate|stalemate|repetition|move limit)$' \
    --engine /usr/games/stockfish --depth 1 --level 3 --black
run "crashing engine" '^result 1-0 engine crashed$' --engine "$data/crash.sh" --white
run "illegal move" '^result 0-1 engine made an illegal move$' --engine "$data/illegal.sh" --black
run "stubborn engine" '^result 0-1 engine made an illegal move$' --engine "$data/stubborn.sh" \
    --black
run "missing engine" '^result 1-0 engine did not start$' --engine "$data/no-such-engine" --white
run "silent engine" '^result 1-0 engine did not start$' --engine "$data/silent.sh" --white

# The stubborn and silent engines ignore "quit": they must have been killed, children and all.
sleep 1.5
if pgrep -f "$data/(stubborn|silent|crash|illegal)\.sh" > /dev/null; then
    echo "FAIL an engine process was left behind:"
    pgrep -af "$data/"
    failures=$((failures + 1))
fi
[ $failures -eq 0 ]
