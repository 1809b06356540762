#!/usr/bin/env bash
# The batch mode as a backup script would use it.
set -u
exe=$1
data=$2
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A mistyped program folder, or one without its data folder: every reading command says which
# folder is missing, exits 1 and creates nothing.
mkdir -p "$tmp/nodata"
for cmd in "--save-week $tmp/x.dat" "--summary weekday" "--check" "--export $tmp/x.csv --summary member --csv" \
  "--pdf $tmp/x.pdf"; do
  # shellcheck disable=SC2086
  "$exe" --home "$tmp/typo" $cmd >"$tmp/out.txt" 2>"$tmp/err"
  rc=$?
  [ $rc -eq 1 ] || fail "missing folder '$cmd' exit $rc"
  # (the PDF's offscreen platform may say a word of its own first)
  [ "$(tail -n 1 "$tmp/err")" = "haremori5: the program folder $tmp/typo does not exist" ] ||
    fail "missing folder '$cmd' said: $(cat "$tmp/err")"
  [ ! -s "$tmp/out.txt" ] || fail "missing folder '$cmd' printed: $(cat "$tmp/out.txt")"
  # shellcheck disable=SC2086
  "$exe" --home "$tmp/nodata" $cmd >/dev/null 2>"$tmp/err"
  rc=$?
  [ $rc -eq 1 ] || fail "missing data folder '$cmd' exit $rc"
  [ "$(tail -n 1 "$tmp/err")" = "haremori5: the program folder $tmp/nodata has no data folder ($tmp/nodata/data)" ] ||
    fail "missing data folder '$cmd' said: $(cat "$tmp/err")"
  [ ! -e "$tmp/typo" ] && [ -z "$(ls -A "$tmp/nodata")" ] && [ ! -e "$tmp/x.dat" ] &&
    [ ! -e "$tmp/x.csv" ] && [ ! -e "$tmp/x.pdf" ] || fail "'$cmd' created something"
done

# A fresh data folder: the start-up warnings in order on standard error, then the week file.
mkdir -p "$tmp/fresh/data"
"$exe" --home "$tmp/fresh" --save-week "$tmp/week.dat" 2>"$tmp/err" || fail "fresh run exit $?"
expected="注意: 日付のデータを保存するファイルが見つかりません。日付は初期値に設定されます。
注意: 各曜日のメンバー名のデータを保存するファイルが見つかりません。メンバーは空欄に設定されます。
注意: メンバーの情報を保存するファイルが見つかりません。メンバーの情報は初期値に設定されます。
注意: 勤務データを保存するファイルが見つかりません。勤務データはクリアされます。
注意: オプションのデータを保存するファイルが見つかりません。オプションは初期値に設定されます。
注意: 手当・売上のデータを保存するファイルが見つかりません。データは０に設定されます。"
[ "$(cat "$tmp/err")" = "$expected" ] || fail "warnings were: $(cat "$tmp/err")"
[ "$(wc -l <"$tmp/week.dat")" -eq 1270 ] || fail "fresh week has $(wc -l <"$tmp/week.dat") lines"
[ "$(sed -n 11p "$tmp/week.dat" | tr -d '\r')" = " 2001 " ] || fail "year line is not 2001"
# The batch only reads the data folder: the missing files are not written.
[ -z "$(ls -A "$tmp/fresh/data")" ] || fail "batch wrote into the data folder: $(ls -A "$tmp/fresh/data")"

# A complete folder: no warnings, 2n + 1268 lines, exact layout start.
mkdir -p "$tmp/base"
cp -r "$data/base" "$tmp/base/data"
"$exe" --home "$tmp/base" --save-week "$tmp/base.dat" 2>"$tmp/err" || fail "base run exit $?"
[ ! -s "$tmp/err" ] || fail "unexpected warnings: $(cat "$tmp/err")"
[ "$(wc -l <"$tmp/base.dat")" -eq 1274 ] || fail "base week has $(wc -l <"$tmp/base.dat") lines"
[ "$(head -n 1 "$tmp/base.dat" | tr -d '\r')" = " 3 " ] || fail "member count line"

# HAREMORI5_HOME names the program folder when --home is not given; --home wins over it.
HAREMORI5_HOME="$tmp/base" "$exe" --save-week "$tmp/env.dat" 2>"$tmp/err" || fail "HAREMORI5_HOME exit $?"
cmp -s "$tmp/env.dat" "$tmp/base.dat" || fail "HAREMORI5_HOME gave another week"
HAREMORI5_HOME="$tmp/typo" "$exe" --check >/dev/null 2>"$tmp/err"
[ "$(cat "$tmp/err")" = "haremori5: the program folder $tmp/typo does not exist" ] ||
  fail "HAREMORI5_HOME of a missing folder said: $(cat "$tmp/err")"
HAREMORI5_HOME="$tmp/typo" "$exe" --home "$tmp/base" --save-week "$tmp/env.dat" 2>"$tmp/err" ||
  fail "--home beside HAREMORI5_HOME exit $?"
[ ! -e "$tmp/typo" ] || fail "HAREMORI5_HOME was created"

# An unwritable target: exit 1 with a message naming it.
mkdir -p "$tmp/blocked/x.dat"
"$exe" --home "$tmp/base" --save-week "$tmp/blocked/x.dat" 2>"$tmp/err"
rc=$?
[ $rc -eq 1 ] || fail "unwritable target exit $rc"
grep -q "cannot write" "$tmp/err" || fail "no message: $(cat "$tmp/err")"

# A write that fails after the file was opened (the file-size limit stands in for a full
# disk): exit 1 with the message, the old week file byte for byte, no temporary file left.
mkdir -p "$tmp/out"
printf 'old week\r\n' >"$tmp/out/week.dat"
(ulimit -f 4; trap '' XFSZ; exec "$exe" --home "$tmp/base" --save-week "$tmp/out/week.dat") 2>"$tmp/err"
rc=$?
[ $rc -eq 1 ] || fail "write past the size limit exit $rc"
grep -q "cannot write" "$tmp/err" || fail "no message for the failed write: $(cat "$tmp/err")"
[ "$(cat "$tmp/out/week.dat")" = "$(printf 'old week\r\n')" ] || fail "old week file changed"
[ "$(ls -A "$tmp/out")" = "week.dat" ] || fail "left behind: $(ls -A "$tmp/out")"

# Pipes and devices are written into, never replaced.
lines=$("$exe" --home "$tmp/base" --save-week /dev/stdout 2>"$tmp/err" | wc -l)
[ "$lines" -eq 1274 ] || fail "/dev/stdout got $lines lines: $(cat "$tmp/err")"
"$exe" --home "$tmp/base" --save-week /dev/null 2>"$tmp/err" || fail "/dev/null exit $?"
[ -c /dev/null ] || fail "/dev/null is no longer a device"
mkfifo "$tmp/out/fifo"
cat "$tmp/out/fifo" >"$tmp/out/from_fifo" &
reader=$!
timeout 10 "$exe" --home "$tmp/base" --save-week "$tmp/out/fifo" 2>"$tmp/err" || fail "FIFO exit $?"
wait $reader
[ -p "$tmp/out/fifo" ] || fail "the FIFO was replaced"
cmp -s "$tmp/out/from_fifo" "$tmp/base.dat" || fail "the FIFO got other bytes"

# Data files that are there but are no regular files, or too large to be ours, are not read
# (a FIFO would block, /dev/zero never ends); a byte-order mark makes a file UTF-8.
mkdir -p "$tmp/odd"
cp -r "$data/base" "$tmp/odd/data"
rm "$tmp/odd/data/time.dat" "$tmp/odd/data/teabua.dat"
mkfifo "$tmp/odd/data/time.dat"
ln -s /dev/zero "$tmp/odd/data/teabua.dat"
truncate -s 67108865 "$tmp/odd/data/opt.dat"
printf '\xef\xbb\xbf 2010 \r\n 5 \r\n 2 \r\n' >"$tmp/odd/data/day.dat"
timeout 5 "$exe" --home "$tmp/odd" --save-week "$tmp/odd.dat" 2>"$tmp/err" || fail "odd folder exit $?"
unreadable() { echo "注意: ファイル「$tmp/odd/data/$1」はありますが、読み込めませんでした。データは初期値に設定されます。"; }
expected="$(unreadable time.dat)
$(unreadable opt.dat)
$(unreadable teabua.dat)"
[ "$(cat "$tmp/err")" = "$expected" ] || fail "odd folder warnings were: $(cat "$tmp/err")"
[ "$(sed -n 15,17p "$tmp/odd.dat" | tr -d '\r' | tr '\n' ,)" = " 2010 , 5 , 2 ," ] ||
  fail "BOM day.dat read as $(sed -n 15,17p "$tmp/odd.dat")"
[ -p "$tmp/odd/data/time.dat" ] && [ -L "$tmp/odd/data/teabua.dat" ] || fail "odd files replaced"

# A read-only data folder: start-up reads it without a warning, and a week file that cannot be
# written there is refused. Root may write anywhere, so the check runs as nobody when it can.
mkdir -p "$tmp/ro"
cp -r "$data/base" "$tmp/ro/data"
chmod -R a+rX "$tmp"
chmod a-w "$tmp/ro/data" "$tmp/ro/data"/*
as_user=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  # The build folder may lie where nobody cannot enter: run a copy nobody can read.
  mkdir -p "$tmp/bin"
  cp "$exe" "$tmp/bin/"
  cp "$(dirname "$exe")/haremori5-pdf.so" "$tmp/bin/"  # --pdf draws through it
  exe="$tmp/bin/$(basename "$exe")"
  chmod -R a+rX "$tmp/bin"
fi
if [ "$(id -u)" -ne 0 ] || [ ${#as_user[@]} -gt 0 ]; then
  "${as_user[@]}" "$exe" --home "$tmp/ro" --save-week "$tmp/ro/data/week.dat" 2>"$tmp/err"
  rc=$?
  [ $rc -eq 1 ] || fail "read-only folder exit $rc: $(cat "$tmp/err")"
  grep -q "注意" "$tmp/err" && fail "read-only folder warned: $(cat "$tmp/err")"
  [ ! -e "$tmp/ro/data/week.dat" ] || fail "a file appeared in the read-only folder"
  cmp -s "$data/base/time.dat" "$tmp/ro/data/time.dat" || fail "time.dat changed"

  # A file the user may write in a folder they may not is written in place; when that write
  # fails the old bytes are put back.
  mkdir -p "$tmp/rofolder"
  printf 'old week\r\n' >"$tmp/rofolder/week.dat"
  chmod a+rw "$tmp/rofolder/week.dat"
  chmod a-w "$tmp/rofolder"
  (ulimit -f 4; trap '' XFSZ; exec "${as_user[@]}" "$exe" --home "$tmp/base" \
    --save-week "$tmp/rofolder/week.dat") 2>"$tmp/err"
  rc=$?
  [ $rc -eq 1 ] || fail "in-place write past the size limit exit $rc"
  [ "$(cat "$tmp/rofolder/week.dat")" = "$(printf 'old week\r\n')" ] || fail "in-place failure changed the file"
  "${as_user[@]}" "$exe" --home "$tmp/base" --save-week "$tmp/rofolder/week.dat" 2>"$tmp/err" ||
    fail "in-place write exit $?: $(cat "$tmp/err")"
  cmp -s "$tmp/rofolder/week.dat" "$tmp/base.dat" || fail "in-place write gave other bytes"
  [ "$(ls -A "$tmp/rofolder")" = "week.dat" ] || fail "left behind: $(ls -A "$tmp/rofolder")"

  # --open-week on a read-only data folder with writable files and teabua.dat missing: the
  # files written in place before teabua.dat fails get their old length and bytes back, as the
  # message says; and a second copy cannot take the folder meanwhile.
  mkdir -p "$tmp/rofull"
  cp -r "$data/full" "$tmp/rofull/data"
  rm "$tmp/rofull/data/teabua.dat"
  chmod a+rw "$tmp/rofull/data"/*
  chmod 555 "$tmp/rofull/data"
  "${as_user[@]}" "$exe" --home "$tmp/rofull" --open-week "$tmp/base.dat" >/dev/null 2>"$tmp/err"
  rc=$?
  [ $rc -eq 1 ] || fail "read-only --open-week exit $rc"
  grep -q "データは書き込む前のまま残っています" "$tmp/err" || fail "read-only --open-week: $(cat "$tmp/err")"
  for f in day.dat yobimem.dat time.dat mem.dat jyoho.dat opt.dat; do
    cmp -s "$data/full/$f" "$tmp/rofull/data/$f" || fail "read-only --open-week changed $f"
  done
  chmod 755 "$tmp/rofull/data"

  # A data file that is there but may not be read is not called missing.
  chmod u+w "$tmp/ro/data"
  chmod 000 "$tmp/ro/data/mem.dat"
  "${as_user[@]}" "$exe" --home "$tmp/ro" --save-week /dev/null 2>"$tmp/err" || fail "unreadable exit $?"
  [ "$(cat "$tmp/err")" = "注意: ファイル「$tmp/ro/data/mem.dat」はありますが、読み込めませんでした。データは初期値に設定されます。" ] ||
    fail "unreadable mem.dat warned: $(cat "$tmp/err")"
fi
chmod -R u+w "$tmp/ro" "$tmp/rofolder" 2>/dev/null

"$exe" --help | grep -q -- "--save-week" || fail "--help does not list --save-week"

# Export of the summary's details: the same bytes to a file as to a pipe, CSV of an empty week
# refused, an unwritable target refused, and --summary as the export's mode.
"$exe" --help | grep -q -- "--export FILE --summary MODE \[--csv\]" || fail "--help does not list --export"
"$exe" --home "$tmp/base" --export "$tmp/out/base.csv" --summary member --csv 2>"$tmp/err" ||
  fail "export exit $?: $(cat "$tmp/err")"
[ ! -s "$tmp/err" ] || fail "export warned: $(cat "$tmp/err")"
"$exe" --home "$tmp/base" --export /dev/stdout --summary member --csv 2>/dev/null | cmp -s - "$tmp/out/base.csv" ||
  fail "export to a pipe differs"
[ "$(iconv -f CP932 -t UTF-8 "$tmp/out/base.csv" | tr -d '\r' | head -n 1)" = \
  "山田～花子・,04/19(日),08,30,008625,01000,05000,014625,13,30,22,00,00,00,00,00,00,00,00,00,00,00,00,00" ] ||
  fail "first CSV line: $(head -n 1 "$tmp/out/base.csv")"
"$exe" --home "$tmp/fresh" --export "$tmp/out/empty.csv" --summary weekday --csv 2>"$tmp/err"
rc=$?
[ $rc -eq 1 ] || fail "empty CSV exit $rc"
[ "$(tail -n 1 "$tmp/err")" = "注意: 有効なデータがありません。書き込めませんでした。" ] ||
  fail "empty CSV said: $(cat "$tmp/err")"
[ ! -e "$tmp/out/empty.csv" ] || fail "empty CSV wrote a file"
"$exe" --home "$tmp/fresh" --export "$tmp/out/empty.txt" --summary weekday 2>/dev/null ||
  fail "empty week as text exit $?"
[ "$(wc -l <"$tmp/out/empty.txt")" -eq 16 ] || fail "empty week text has $(wc -l <"$tmp/out/empty.txt") lines"
"$exe" --home "$tmp/base" --export "$tmp/blocked/x.dat" --summary weekday 2>"$tmp/err"
rc=$?
[ $rc -eq 1 ] || fail "unwritable export exit $rc"
grep -q "^注意: ファイル「$tmp/blocked/x.dat」に書き込めませんでした。" "$tmp/err" || fail "unwritable export said: $(cat "$tmp/err")"
for bad in "--export $tmp/out/x.txt" "--csv --summary weekday" "--export $tmp/out/x.txt --summary week" \
  "--export $tmp/out/x.txt --summary weekday --save-week $tmp/out/y.dat"; do
  # shellcheck disable=SC2086
  "$exe" --home "$tmp/base" $bad >/dev/null 2>&1
  rc=$?
  [ $rc -eq 2 ] || fail "bad usage '$bad' exit $rc"
done
[ ! -e "$tmp/out/x.txt" ] || fail "bad usage wrote a file"
echo "batch mode ok"
