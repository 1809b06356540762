#!/usr/bin/env bash
# --plan as a script would use it: the proposal printed, --apply writing it under the folder's
# lock so that the working-time check finds nothing, and the refusals.
set -u
exe=$1
data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

home="$tmp/home"
mkdir -p "$home"
cp -r "$data/base" "$home/data"
# The three members of the base folder, free from 09:00 to 22:00 every day.
for name in 山田～花子 佐藤１ ﾀﾅｶ; do
  printf '%s,09:00-22:00,09:00-22:00,09:00-22:00,09:00-22:00,09:00-22:00,09:00-22:00,09:00-22:00,10,30,5\r\n' "$name"
done | iconv -f UTF-8 -t CP932 >"$home/data/kibou.dat"
# Two people wanted from 10:00 to 20:00 every day.
for d in 0 1 2 3 4 5 6; do
  printf ',,,,,,,,,,2,2,2,2,2,2,2,2,2,2,,,,\r\n'
done >"$home/data/target.dat"
before=$(cat "$home/data/time.dat" | md5sum)

"$exe" --home "$home" --plan --replace --time-limit 20 >"$tmp/out" 2>"$tmp/err" || fail "plan exit $?: $(cat "$tmp/err")"
[ "$(cat "$home/data/time.dat" | md5sum)" = "$before" ] || fail "--plan without --apply wrote"
# 3 members × 30 hours at most cover 360 of the 560 quarter hours wanted.
grep -qx "不足: 200 (15分×人)" "$tmp/out" || fail "shortfall: $(cat "$tmp/out")"
grep -q "^最適性の差: 0.00% (最適)$" "$tmp/out" || fail "gap: $(tail -n 1 "$tmp/out")"
grep -qE "^日 青 1 (山田～花子|佐藤１|ﾀﾅｶ) [0-9]{2}:[0-9]{2}～" "$tmp/out" || fail "lines: $(head -n 3 "$tmp/out")"

"$exe" --home "$home" --plan --replace --time-limit 20 --apply >"$tmp/out2" 2>"$tmp/err" ||
  fail "apply exit $?: $(cat "$tmp/err")"
[ "$(cat "$home/data/time.dat" | md5sum)" != "$before" ] || fail "--apply wrote nothing"
"$exe" --home "$home" --check >"$tmp/check" || fail "the applied week has findings: $(cat "$tmp/check")"
[ ! -e "$home/data/haremori5.lock" ] || fail "the lock was left behind"

# Each member's own week as PDF: a page each, or only one member's.
"$exe" --home "$home" --staff-pdf "$tmp/staff.pdf" 2>"$tmp/err" || fail "--staff-pdf exit $?: $(cat "$tmp/err")"
[ "$(pdfinfo "$tmp/staff.pdf" | sed -n 's/^Pages: *//p')" = 3 ] || fail "--staff-pdf pages"
pdftotext "$tmp/staff.pdf" - | grep -q "個人別シフト表" || fail "--staff-pdf text"
"$exe" --home "$home" --staff-pdf "$tmp/one.pdf" --member 佐藤１ 2>"$tmp/err" || fail "--member exit $?"
[ "$(pdfinfo "$tmp/one.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "--member pages"
pdftotext "$tmp/one.pdf" - | grep -q "佐藤１" || fail "--member text"
"$exe" --home "$home" --staff-pdf "$tmp/none.pdf" --member 誰か 2>"$tmp/err"
[ $? -eq 1 ] && [ ! -e "$tmp/none.pdf" ] || fail "an unknown member was not refused"
grep -q "誰か is not a registered member" "$tmp/err" || fail "unknown member said: $(cat "$tmp/err")"
"$exe" --home "$home" --member 佐藤１ >/dev/null 2>&1
[ $? -eq 2 ] || fail "--member without --staff-pdf was not refused"

# Only Monday, keeping the rest: the other days stay as they are.
"$exe" --home "$home" --plan --days 1 --time-limit 20 >"$tmp/out" 2>"$tmp/err" || fail "--days exit $?"
! grep -q "^[日火水木金土] " "$tmp/out" || fail "--days 1 planned other days: $(cat "$tmp/out")"

# A damaged wish file: named, nothing planned.
printf 'x,25:00-26:00\r\n' >"$home/data/kibou.dat"
"$exe" --home "$home" --plan >"$tmp/out" 2>"$tmp/err"
[ $? -eq 1 ] || fail "damaged kibou.dat exit"
grep -q "の 1 行目が読めません（日曜の「25:00-26:00」）" "$tmp/err" || fail "damaged said: $(cat "$tmp/err")"

for bad in "--plan --days 7" "--plan --days 11" "--plan --time-limit 0" "--apply" "--replace" \
  "--plan --check"; do
  "$exe" --home "$home" $bad >/dev/null 2>&1
  [ $? -eq 2 ] || fail "'$bad' was not refused as bad usage"
done
echo "plan ok"
