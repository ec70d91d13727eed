#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program offscreen with a
# fresh HOME: it must keep running, fill the user's data folder from the installed record files
# and leave the installed program folder untouched.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
program=$prefix/lib/chess
for f in chess ZarBoards02.rcc ZarChess01.rcc ZarBSpeech2.rcc Chess.clb Chess.net Chess.uci Chess.seed; do
  [ -f "$program/$f" ] || fail "$program/$f not installed"
done
[ -x "$prefix/bin/chess" ] || fail "no launcher in $prefix/bin"
desktop=$(ls "$prefix"/share/applications/*.desktop)
id=$(basename "$desktop" .desktop)
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size} pixel icon"
  # The PNG header holds the width and height at bytes 16..23.
  dims=$(od --endian=big -An -tu4 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
  [ "$dims" = "$size $size" ] || fail "$icon is not $size x $size ($dims)"
done
grep -qx "Icon=$id" "$desktop" || fail "the menu entry names another icon"
grep -qx "Exec=chess" "$desktop" || fail "the menu entry does not start the launcher"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
fi
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo file"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"
fi

# Start through the launcher, as the menu entry does, and let it run for a few seconds.
home=$tmp/home
mkdir -p "$home"
before=$(cd "$program" && ls -l --time-style=+%s . | sha256sum)
status=0
env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$home" QT_QPA_PLATFORM=offscreen \
  XDG_RUNTIME_DIR="$tmp" timeout 6 chess >"$tmp/out.txt" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$tmp/out.txt"; fail "the installed program ended with status $status"; }
data=$home/.local/share/chess
for f in Chess.clb Chess.net Chess.uci; do
  cmp -s "$program/$f" "$data/$f" || fail "$data/$f is not a copy of the installed record file"
  [ -w "$data/$f" ] || fail "$data/$f cannot be written by its user"
done
[ ! -e "$data/Chess.seed" ] || fail "the marker was copied into the user's folder"

# Start it again as the menu entry does (its Exec line) on a virtual X display with another fresh
# HOME, and look at its windows: the main window must come up and no message window with it (a
# missing record file or pack shows one, and the program then waits on it).
if command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null; then
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  cat >"$tmp/probe.sh" <<PROBE
#!/bin/sh
$exec_line >"$tmp/x11.txt" 2>&1 &
pid=\$!
for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  sleep 0.5
  xwininfo -root -tree | grep -q '"Chess": ("chess" "chess")' && break
done
sleep 2
xwininfo -root -tree | grep '("chess" "chess")' | sed 's/^ *//' >"$tmp/windows.txt"
kill -0 \$pid || { echo "the program has ended"; exit 1; }
kill \$pid
PROBE
  chmod +x "$tmp/probe.sh"
  mkdir -p "$tmp/home2"
  env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$tmp/home2" XDG_RUNTIME_DIR="$tmp" \
    xvfb-run -a "$tmp/probe.sh" || { cat "$tmp/x11.txt"; fail "the menu entry's command did not keep running"; }
  cat "$tmp/windows.txt"
  grep -q '^0x[0-9a-f]* "Chess": ("chess" "chess")' "$tmp/windows.txt" || fail "no main window"
  [ "$(wc -l <"$tmp/windows.txt")" -eq 1 ] || fail "the program shows another window besides its main window"
fi

after=$(cd "$program" && ls -l --time-style=+%s . | sha256sum)
[ "$before" = "$after" ] || fail "the installed program folder changed"
echo "installed program started; $data holds the record files"
