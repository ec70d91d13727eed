#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary folder and reads it with dpkg-deb: the
# program folder, launcher, menu entry, icons and metadata are in it, and it depends on the Qt
# libraries, the GStreamer plugin sets and the fonts the program uses. Nothing is installed.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp" >"$tmp/cpack.txt" 2>&1) || { cat "$tmp/cpack.txt"; fail "cpack failed"; }
deb=$(ls "$tmp"/chess_*.deb)
dpkg-deb -I "$deb" >"$tmp/info.txt"
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$tmp/files.txt"

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6network6 \
           gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
           fonts-comic-neue fonts-liberation2 fonts-dejavu-core; do
  grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = chess ] || fail "the package is not named chess"

for f in /usr/bin/chess /usr/lib/chess/chess /usr/lib/chess/ZarBoards02.rcc \
         /usr/lib/chess/ZarChess01.rcc /usr/lib/chess/ZarBSpeech2.rcc /usr/lib/chess/Chess.clb \
         /usr/lib/chess/Chess.net /usr/lib/chess/Chess.uci /usr/lib/chess/Chess.seed; do
  grep -qx "$f" "$tmp/files.txt" || fail "$f is not in the package"
done
grep -q '^/usr/share/applications/.*\.desktop$' "$tmp/files.txt" || fail "no menu entry"
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' "$tmp/files.txt" || fail "no metainfo"
[ "$(grep -c '^/usr/share/icons/hicolor/.*/apps/.*\.png$' "$tmp/files.txt")" -eq 8 ] || fail "not eight icons"
# Nothing from the build folder or the tests slips in.
if grep -Eq 'test-bin|chesstool|resgen|records_gen|/Chess\.cfg$' "$tmp/files.txt"; then
  fail "the package holds files that are not the program's"
fi
echo "$(basename "$deb"): $depends"
