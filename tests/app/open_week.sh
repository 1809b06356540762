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

# Saved again by a UTF-8 editor (with a byte-order mark). A name that CP932 cannot hold refuses
# the file, naming the character, and no working file changes by a byte; the editor's wave dash
# is stored as CP932's ～ (81 60), so the base week's own name comes back.
utf8_week() { # NAME: the base week with member 1 renamed
  { printf '\xef\xbb\xbf'; iconv -f CP932 -t UTF-8 "$tmp/base.dat" | sed "2s/^[^\r]*/$1/"; }
}
rm -rf "$tmp/full/data"
cp -r "$data/full" "$tmp/full/data"
utf8_week '张伟' >"$tmp/zh.dat"
"$exe" --home "$tmp/full" --open-week "$tmp/zh.dat" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ $rc -eq 1 ] || fail "张 exit $rc"
expected="注意: データファイルに保存できない文字「张」が入っています。ファイルは開けません。
注意: ファイルから読み込めませんでした。"
[ "$(cat "$tmp/err")" = "$expected" ] || fail "张 said: $(cat "$tmp/err")"
[ ! -s "$tmp/out" ] || fail "张 wrote to stdout: $(cat "$tmp/out")"
diff -r "$data/full" "$tmp/full/data" >/dev/null || fail "a week holding 张 changed the working files"

utf8_week '山田〜花子' >"$tmp/wave.dat"
"$exe" --home "$tmp/full" --open-week "$tmp/wave.dat" >/dev/null 2>"$tmp/err" ||
  fail "〜 exit $?: $(cat "$tmp/err")"
sed -n 2p "$tmp/full/data/mem.dat" | od -An -tx1 | grep -q '81 60' || fail "〜 not stored as 81 60"
for f in day.dat yobimem.dat time.dat teabua.dat mem.dat jyoho.dat opt.dat; do
  cmp -s "$tmp/base/data/$f" "$tmp/full/data/$f" || fail "$f differs after opening the 〜 week"
done

# A name in CP932 bytes, as a Windows archive unpacks it, given as the argument's own bytes in
# both forms of the option.
sjis="$tmp/$(printf '\x8f\x54\x95\x5c').dat" # 週表.dat
cp "$tmp/base.dat" "$sjis"
for form in separate joined; do
  rm -rf "$tmp/full/data"
  cp -r "$data/full" "$tmp/full/data"
  if [ $form = separate ]; then
    "$exe" --home "$tmp/full" --open-week "$sjis" >"$tmp/out" 2>"$tmp/err"
  else
    "$exe" --home "$tmp/full" "--open-week=$sjis" >"$tmp/out" 2>"$tmp/err"
  fi
  rc=$?
  [ $rc -eq 0 ] || fail "CP932 name ($form) exit $rc: $(cat "$tmp/err")"
  cmp -s "$tmp/base/data/yobimem.dat" "$tmp/full/data/yobimem.dat" ||
    fail "CP932 name ($form) not opened"
done

# Far past the size any week can have: too many items, and it is never read whole.
truncate -s 70M "$tmp/huge.dat"
"$exe" --home "$tmp/full" --open-week "$tmp/huge.dat" 2>"$tmp/err"
[ $? -eq 1 ] || fail "huge file exit"
expected="注意: データ数が合っていません。ファイルは開けません。
注意: ファイルから読み込めませんでした。"
[ "$(cat "$tmp/err")" = "$expected" ] || fail "huge file said: $(cat "$tmp/err")"

# Something other than a lock file at the lock's path: at once the message and exit 4, nothing
# written; the commands that only read are not concerned.
lock="$tmp/full/data/haremori5.lock"
for what in fifo zero folder loop dangling; do
  rm -rf "$tmp/full/data"
  cp -r "$data/full" "$tmp/full/data"
  case $what in
    fifo) mkfifo "$lock" ;;
    zero) ln -s /dev/zero "$lock" ;;
    folder) mkdir "$lock" ;;
    loop) ln -s haremori5.lock "$lock" ;;
    dangling) ln -s gone "$lock" ;;
  esac
  start=$(date +%s%N)
  timeout 10 "$exe" --home "$tmp/full" --open-week "$tmp/base.dat" >/dev/null 2>"$tmp/err"
  rc=$?
  ms=$((($(date +%s%N) - start) / 1000000))
  [ $rc -eq 4 ] || fail "$what at the lock path: exit $rc: $(cat "$tmp/err")"
  [ $ms -lt 1000 ] || fail "$what at the lock path took $ms ms"
  grep -q "^haremori5: ハレモリのロックファイル「$lock」の場所に、" "$tmp/err" ||
    fail "$what at the lock path said: $(cat "$tmp/err")"
  cmp -s "$data/full/yobimem.dat" "$tmp/full/data/yobimem.dat" || fail "$what: files changed"
  timeout 10 "$exe" --home "$tmp/full" --summary weekday >/dev/null 2>&1 ||
    fail "$what at the lock path: --summary exit $?"
done
rm -rf "$tmp/full/data"
cp -r "$data/full" "$tmp/full/data"

"$exe" --home "$tmp/full" --open-week "$tmp/base.dat" --save-week "$tmp/x.dat" 2>/dev/null
[ $? -eq 2 ] || fail "two commands at once were not refused"
"$exe" --help | grep -q -- "--open-week" || fail "--help does not list --open-week"
echo "open week ok"
