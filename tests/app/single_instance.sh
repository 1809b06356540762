#!/usr/bin/env bash
# One copy per data folder, with the real program: a second copy on a folder in use says so in a
# box and on standard error and exits 4 before any window of its own appears; a lock left by a
# killed copy is taken over; the batch mode reads a folder in use without a lock.
#
# The box of the second copy is answered on a virtual display (Xvfb, xdotool); without them the
# test is skipped (exit 77).
set -u
exe=$1
data=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb/xdotool"; exit 77; }
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The lock file's first line is the holder's process number.
holder() { head -n 1 "$tmp/home/data/haremori5.lock" 2>/dev/null; }
wait_for_holder() {
  for _ in $(seq 100); do [ "$(holder)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$tmp/display")"

mkdir -p "$tmp/home"
cp -r "$data/base" "$tmp/home/data"

# The first copy holds the folder for as long as it runs.
QT_QPA_PLATFORM=offscreen "$exe" --home "$tmp/home" 2>/dev/null &
first=$!
pids+=($first)
wait_for_holder "$first" || fail "the first copy took no lock"

# The batch mode only reads: it runs beside the window.
QT_QPA_PLATFORM=offscreen "$exe" --home "$tmp/home" --save-week "$tmp/week.dat" 2>"$tmp/err" \
  || fail "--save-week beside a running copy: exit $?: $(cat "$tmp/err")"
[ "$(holder)" = "$first" ] || fail "--save-week touched the lock"

# The second copy: its box, then exit 4.
QT_QPA_PLATFORM=xcb "$exe" --home "$tmp/home" 2>"$tmp/second.err" &
second=$!
pids+=($second)
box=$(timeout 20 xdotool search --sync --name '^注意$' | head -n 1)
[ -n "$box" ] || fail "the second copy showed no box"
[ "$(xdotool search --onlyvisible --pid "$second" 2>/dev/null)" = "$box" ] \
  || fail "the second copy showed more than its box (a splash or a main window)"
xdotool windowfocus --sync "$box" && xdotool key Return
timeout 10 tail --pid="$second" -f /dev/null || fail "the second copy did not end after its box"
wait "$second"
rc=$?
[ $rc -eq 4 ] || fail "the second copy exited $rc: $(cat "$tmp/second.err")"
expected="haremori5: データのフォルダ「$tmp/home/data」は、別に起動しているハレモリが使用中です。
同じデータを二つのハレモリで同時に使うことは出来ません。先に起動したハレモリを使って下さい。
（使用中のハレモリ：プロセス番号 $first、コンピューター名 $(uname -n)）"
grep -qF "$expected" "$tmp/second.err" || fail "second copy said: $(cat "$tmp/second.err")"
[ "$(holder)" = "$first" ] || fail "the second copy disturbed the lock"
cmp -s "$data/base/time.dat" "$tmp/home/data/time.dat" || fail "time.dat changed"

# A killed copy leaves its lock behind; the next copy takes it over and starts.
kill -9 "$first"
wait "$first" 2>/dev/null
[ "$(holder)" = "$first" ] || fail "no lock left behind by the killed copy"
QT_QPA_PLATFORM=offscreen "$exe" --home "$tmp/home" 2>/dev/null &
third=$!
pids+=($third)
wait_for_holder "$third" || fail "the left-over lock was not taken over (holder $(holder))"
kill -0 "$third" 2>/dev/null || fail "the copy that took over did not keep running"

"$exe" --help | grep -q "4  the data folder is in use" || fail "--help does not list exit status 4"
echo "single instance ok"
