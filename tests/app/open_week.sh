#!/usr/bin/env bash
# --open-week as a script would use it: a saved week opened into another program folder gives
# back the same working files; a file that fails the check changes nothing.
set -u
exe=$1
data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$tmp/base" "$tmp/full"
cp -r "$data/base" "$tmp/base/data"
cp -r "$data/full" "$tmp/full/data"
"$exe" --home "$tmp/base" --save-week "$tmp/base.dat" 2>"$tmp/err" || fail "save exit $?"

# The base week opened over the full folder: the check's text on standard output, nothing on
# standard error, and every working file the same bytes as the base folder's.
"$exe" --home "$tmp/full" --open-week "$tmp/base.dat" >"$tmp/out" 2>"$tmp/err" ||
  fail "open exit $?: $(cat "$tmp/err")"
[ "$(cat "$tmp/out")" = "2009年4月19日を日曜日とするデータです。開いて下さい。" ] ||
  fail "stdout was: $(cat "$tmp/out")"
[ ! -s "$tmp/err" ] || fail "unexpected warnings: $(cat "$tmp/err")"
for f in day.dat yobimem.dat time.dat teabua.dat mem.dat jyoho.dat opt.dat; do
  cmp -s "$tmp/base/data/$f" "$tmp/full/data/$f" || fail "$f differs after opening"
done

# Into a fresh folder: the start-up warnings first, then the files are written.
"$exe" --home "$tmp/fresh" --open-week "$tmp/base.dat" >"$tmp/out" 2>"$tmp/err" || fail "fresh exit $?"
[ "$(wc -l <"$tmp/err")" -eq 7 ] || fail "fresh warnings: $(cat "$tmp/err")"
cmp -s "$tmp/base/data/time.dat" "$tmp/fresh/data/time.dat" || fail "fresh time.dat differs"

# 1275 lines: the check's text, then the failure, each as 注意; exit 1 and nothing written.
rm -rf "$tmp/full/data"
cp -r "$data/full" "$tmp/full/data"
{ cat "$tmp/base.dat"; printf ' 0 \r\n'; } >"$tmp/long.dat"
"$exe" --home "$tmp/full" --open-week "$tmp/long.dat" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ $rc -eq 1 ] || fail "bad file exit $rc"
expected="注意: データ数が合っていません。ファイルは開けません。
注意: ファイルから読み込めませんでした。"
[ "$(cat "$tmp/err")" = "$expected" ] || fail "bad file said: $(cat "$tmp/err")"
[ ! -s "$tmp/out" ] || fail "bad file wrote to stdout: $(cat "$tmp/out")"
diff -r "$data/full" "$tmp/full/data" >/dev/null || fail "a bad file changed the working files"

# A file that is not there or is no regular file.
"$exe" --home "$tmp/full" --open-week "$tmp/none.dat" 2>"$tmp/err"
rc=$?
[ $rc -eq 1 ] || fail "missing file exit $rc"
expected="注意: ファイルを読み込めませんでした。ファイルは開けません。
注意: ファイルから読み込めませんでした。"
[ "$(cat "$tmp/err")" = "$expected" ] || fail "missing file said: $(cat "$tmp/err")"
"$exe" --home "$tmp/full" --open-week "$tmp" 2>"$tmp/err"
[ $? -eq 1 ] || fail "a folder was opened"

# A working file that cannot be written: exit 1 with the message, every file as it was.
mkdir -p "$tmp/blocked"
cp -r "$data/full" "$tmp/blocked/data"
rm "$tmp/blocked/data/opt.dat"
mkdir "$tmp/blocked/data/opt.dat"
"$exe" --home "$tmp/blocked" --open-week "$tmp/base.dat" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ $rc -eq 1 ] || fail "blocked exit $rc"
tail -n 1 "$tmp/err" | grep -q "opt.dat」に書き込めませんでした" || fail "blocked said: $(cat "$tmp/err")"
cmp -s "$data/full/time.dat" "$tmp/blocked/data/time.dat" || fail "time.dat written although opt.dat failed"

"$exe" --home "$tmp/full" --open-week "$tmp/base.dat" --save-week "$tmp/x.dat" 2>/dev/null
[ $? -eq 2 ] || fail "two commands at once were not refused"
"$exe" --help | grep -q -- "--open-week" || fail "--help does not list --open-week"
echo "open week ok"
