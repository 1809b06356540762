#!/usr/bin/env bash
# The batch mode as a backup script would use it.
set -u
exe=$1
data=$2
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A fresh folder: the start-up warnings in order on standard error, then the week file.
"$exe" --home "$tmp/fresh" --save-week "$tmp/week.dat" 2>"$tmp/err" || fail "fresh run exit $?"
expected="注意: データを保存しておくフォルダが見つかりません。自動的に作成します。
注意: 日付のデータを保存するファイルが見つかりません。日付は初期値に設定されます。
注意: 各曜日のメンバー名のデータを保存するファイルが見つかりません。メンバーは空欄に設定されます。
注意: メンバーの情報を保存するファイルが見つかりません。メンバーの情報は初期値に設定されます。
注意: 勤務データを保存するファイルが見つかりません。勤務データはクリアされます。
注意: オプションのデータを保存するファイルが見つかりません。オプションは初期値に設定されます。
注意: 手当・売上のデータを保存するファイルが見つかりません。データは０に設定されます。"
[ "$(cat "$tmp/err")" = "$expected" ] || fail "warnings were: $(cat "$tmp/err")"
[ -d "$tmp/fresh/data" ] || fail "data folder not created"
[ "$(wc -l <"$tmp/week.dat")" -eq 1270 ] || fail "fresh week has $(wc -l <"$tmp/week.dat") lines"
[ "$(sed -n 11p "$tmp/week.dat" | tr -d '\r')" = " 2001 " ] || fail "year line is not 2001"

# A complete folder: no warnings, 2n + 1268 lines, exact layout start.
mkdir -p "$tmp/base"
cp -r "$data/base" "$tmp/base/data"
"$exe" --home "$tmp/base" --save-week "$tmp/base.dat" 2>"$tmp/err" || fail "base run exit $?"
[ ! -s "$tmp/err" ] || fail "unexpected warnings: $(cat "$tmp/err")"
[ "$(wc -l <"$tmp/base.dat")" -eq 1274 ] || fail "base week has $(wc -l <"$tmp/base.dat") lines"
[ "$(head -n 1 "$tmp/base.dat" | tr -d '\r')" = " 3 " ] || fail "member count line"

# An unwritable target: exit 1 with a message naming it.
mkdir -p "$tmp/blocked/x.dat"
"$exe" --home "$tmp/base" --save-week "$tmp/blocked/x.dat" 2>"$tmp/err"
rc=$?
[ $rc -eq 1 ] || fail "unwritable target exit $rc"
grep -q "cannot write" "$tmp/err" || fail "no message: $(cat "$tmp/err")"

# A read-only data folder: start-up reads it without a warning, and a week file that cannot be
# written there is refused. Root may write anywhere, so the check runs as nobody when it can.
mkdir -p "$tmp/ro"
cp -r "$data/base" "$tmp/ro/data"
chmod -R a+rX "$tmp"
chmod a-w "$tmp/ro/data" "$tmp/ro/data"/*
as_user=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
if [ "$(id -u)" -ne 0 ] || [ ${#as_user[@]} -gt 0 ]; then
  "${as_user[@]}" "$exe" --home "$tmp/ro" --save-week "$tmp/ro/data/week.dat" 2>"$tmp/err"
  rc=$?
  [ $rc -eq 1 ] || fail "read-only folder exit $rc: $(cat "$tmp/err")"
  grep -q "注意" "$tmp/err" && fail "read-only folder warned: $(cat "$tmp/err")"
  [ ! -e "$tmp/ro/data/week.dat" ] || fail "a file appeared in the read-only folder"
  cmp -s "$data/base/time.dat" "$tmp/ro/data/time.dat" || fail "time.dat changed"
fi
chmod -R u+w "$tmp/ro"

"$exe" --help | grep -q -- "--save-week" || fail "--help does not list --save-week"
echo "batch mode ok"
