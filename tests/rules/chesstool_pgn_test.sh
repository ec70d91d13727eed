#!/bin/sh
# chesstool pgn: a game's moves, final position and result; a refused file; a saved game as PGN.
# Usage: chesstool_pgn_test.sh CHESSTOOL PGN_DATA_DIR
set -eu
tool=$1
data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$tool" pgn "$data/mate.pgn" > "$tmp/out"
printf '%s\n' e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7 \
    'fen r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4' 'result 1-0' \
    > "$tmp/expected"
diff -u "$tmp/expected" "$tmp/out" || fail "mate.pgn"

"$tool" pgn "$data/promotions.pgn" > "$tmp/out"
for m in a7a8q b7b8r e2e1q f2f1r c7c8b g2g1n d7d8n h2h1b; do
    grep -qx "$m" "$tmp/out" || fail "promotions.pgn lacks $m"
done

# A refused file: the message names the file and the move, the status is 1.
printf '[Event "x"]\n\n1. e4 e5 2. Ke3 *\n' > "$tmp/bad.pgn"
status=0
"$tool" pgn "$tmp/bad.pgn" > "$tmp/out" 2> "$tmp/err" || status=$?
[ "$status" = 1 ] || fail "an illegal move gave status $status"
grep -q "bad.pgn: move 2. Ke3 is not legal" "$tmp/err" || fail "message: $(cat "$tmp/err")"
[ ! -s "$tmp/out" ] || fail "a refused file printed moves"
status=0
"$tool" pgn "$tmp/none.pgn" 2> "$tmp/err" || status=$?
[ "$status" = 1 ] || fail "a missing file gave status $status"
status=0
"$tool" pgn 2> /dev/null || status=$?
[ "$status" = 2 ] || fail "no file gave status $status"

# A saved game (the player White at the bottom, to move after 1. e4 e5 2. Nf3 Nc6) as PGN,
# read back by the PGN reader.
printf '%s\n' 40356324 11110111 00200000 00001000 0000A000 00000B00 AAAA0AAA DBCEFC0D 2 3 \
    13.12.2026 01:00 Player/Computer ' ' '01. E2:E4   E7:E5' '02. G1:F3   B8:C6' > "$tmp/game.chs"
"$tool" pgn --from-chs "$tmp/game.chs" > "$tmp/game.pgn"
grep -qx '\[Date "2026.12.13"\]' "$tmp/game.pgn" || fail "date: $(cat "$tmp/game.pgn")"
grep -qx '\[White "Player"\]' "$tmp/game.pgn" || fail "white"
grep -qx '\[Black "Computer"\]' "$tmp/game.pgn" || fail "black"
grep -qx '1. e4 e5 2. Nf3 Nc6 \*' "$tmp/game.pgn" || fail "movetext: $(cat "$tmp/game.pgn")"
"$tool" pgn "$tmp/game.pgn" > "$tmp/out"
printf '%s\n' e2e4 e7e5 g1f3 b8c6 \
    'fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3' 'result *' \
    > "$tmp/expected"
diff -u "$tmp/expected" "$tmp/out" || fail "the saved game read back"

# Without a move list that leads to its board, the position alone.
head -n 14 "$tmp/game.chs" > "$tmp/nolist.chs"
"$tool" pgn --from-chs "$tmp/nolist.chs" > "$tmp/nolist.pgn" 2> "$tmp/err"
grep -qx '\[FEN "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 3"\]' \
    "$tmp/nolist.pgn" || fail "position alone: $(cat "$tmp/nolist.pgn")"
grep -q "does not lead" "$tmp/err" || fail "no note on the position alone"
status=0
printf 'short\n' > "$tmp/short.chs"
"$tool" pgn --from-chs "$tmp/short.chs" > /dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "a broken saved game gave status $status"
echo "chesstool pgn: all checks passed"
