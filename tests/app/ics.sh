#!/usr/bin/env bash
# --ics as a script would use it, every file read back by a real iCalendar parser (python3's
# icalendar): the events, their local times in Asia/Tokyo, the time zone block; a member without
# work; UIDs kept when the week is changed and exported again; the refusals, writing nothing.
set -u
exe=$1
data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Debian's python3-icalendar lives in the system's python, which a python first on PATH may not see.
py=""
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import icalendar' 2>/dev/null; then py=$candidate; break; fi
done
[ -n "$py" ] || { echo "python3-icalendar is not installed"; exit 77; }

home="$tmp/home"
mkdir -p "$home"
cp -r "$data/base" "$home/data"
# The week of 2009-04-19, the working day from 06:00 (opt.dat): 山田～花子 on Sunday 09:00-17:00
# with a break; 佐藤１ from Tuesday 22:00 into Wednesday 06:30 (the morning on Wednesday's line
# without a name); ﾀﾅｶ free; a name that is not registered on Saturday.
write_week() {  # $1: 山田～花子's first period as "start end" in roster hours
  "$py" - "$home/data" "$1" <<'EOF'
import sys
folder, first = sys.argv[1], [float(v) for v in sys.argv[2].split()]
names = [''] * 112
times = [0.0] * 896
def put(day, n, name, periods):
    names[day * 16 + n] = name
    for k, (s, e) in enumerate(periods):
        i = day * 64 + n * 4 + k
        times[i], times[i + 448] = s, e
put(0, 0, '山田～花子', [tuple(first), (7, 11)])
put(2, 8, '佐藤１', [(16, 25)])
put(3, 8, '', [(-1, 0.5)])
put(6, 15, '鈴木―一郎・二', [(14, 18)])
def lines(values):
    return b''.join(v.encode('cp932') + b'\r\n' for v in values)
open(folder + '/yobimem.dat', 'wb').write(lines(names))
open(folder + '/time.dat', 'wb').write(lines(['%g' % t for t in times]))
EOF
}
write_week "3 6"
out="$tmp/out"
mkdir "$out"
"$exe" --home "$home" --ics "$out" >"$tmp/stdout" 2>"$tmp/err" || fail "--ics exit $?: $(cat "$tmp/err")"
[ ! -s "$tmp/err" ] || fail "warnings: $(cat "$tmp/err")"
printf '%s\n' "$out/山田～花子.ics" "$out/佐藤１.ics" "$out/ﾀﾅｶ.ics" | diff - "$tmp/stdout" ||
  fail "the files told"
[ "$(ls "$out" | wc -l)" -eq 3 ] || fail "files: $(ls "$out")"
[ ! -e "$home/data/haremori5.lock" ] || fail "a reading command took the lock"

# The parser's view of every file: one line per event, then the time zone.
read_calendars() {  # $1: folder
  "$py" - "$1" <<'EOF'
import sys, os
from datetime import timedelta
import icalendar
folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    raw = open(os.path.join(folder, name), 'rb').read()
    lines = raw.split(b'\r\n')
    assert lines[-1] == b'' and all(b'\n' not in l for l in lines), name + ': not CR LF'
    assert all(len(l) <= 75 for l in lines), name + ': a line longer than 75 octets'
    cal = icalendar.Calendar.from_ical(raw.decode('utf-8'))
    assert str(cal['VERSION']) == '2.0' and str(cal['PRODID']), name
    zones = cal.walk('VTIMEZONE')
    assert len(zones) == 1 and str(zones[0]['TZID']) == 'Asia/Tokyo', name
    std = zones[0].walk('STANDARD')[0]
    assert std['TZOFFSETTO'].td == timedelta(hours=9) and std['TZOFFSETFROM'].td == timedelta(hours=9)
    assert str(std['TZNAME']) == 'JST'
    events = cal.walk('VEVENT')
    print(name, len(events))
    for e in events:
        start, end = e['DTSTART'].dt, e['DTEND'].dt
        for t in (start, end):
            assert t.tzinfo is not None and t.utcoffset() == timedelta(hours=9), name
            assert str(getattr(t.tzinfo, 'zone', t.tzinfo)) == 'Asia/Tokyo', t.tzinfo
        assert e['DTSTAMP'].dt.utcoffset() == timedelta(0), 'DTSTAMP not in UTC'
        print(' ', start.strftime('%Y-%m-%d %H:%M'), end.strftime('%Y-%m-%d %H:%M'),
              str(e['SUMMARY']), '|', str(e['DESCRIPTION']), '|', str(e['UID']),
              int(e['SEQUENCE']))
EOF
}
read_calendars "$out" >"$tmp/read" 2>"$tmp/err" || fail "the parser: $(cat "$tmp/err")"
# Without the UIDs and sequence numbers, checked apart below.
sed 's/ | [^|]* [0-9]*$//' "$tmp/read" >"$tmp/events"
diff -u - "$tmp/events" <<'EOF' || fail "events as parsed"
佐藤１.ics 1
  2009-04-21 22:00 2009-04-22 06:30 勤務 佐藤１ | 8時間30分
山田～花子.ics 1
  2009-04-19 09:00 2009-04-19 17:00 勤務 山田～花子 | 休憩 12:00～13:00 / 7時間
ﾀﾅｶ.ics 0
EOF
grep -oE '[0-9a-f]{40}@haremori5 [0-9]+$' "$tmp/read" >"$tmp/ids1"
[ "$(wc -l <"$tmp/ids1")" -eq 2 ] || fail "UIDs: $(cat "$tmp/read")"

# Sunday's shift an hour later, exported again: the same events, newer.
write_week "4 6"
sleep 1
"$exe" --home "$home" --ics "$out" >/dev/null 2>"$tmp/err" || fail "second --ics exit $?"
read_calendars "$out" >"$tmp/read2" || fail "the parser, second export"
grep -q "2009-04-19 10:00 2009-04-19 17:00 勤務 山田～花子" "$tmp/read2" || fail "the changed time"
grep -oE '[0-9a-f]{40}@haremori5 [0-9]+$' "$tmp/read2" >"$tmp/ids2"
diff <(cut -d' ' -f1 "$tmp/ids1") <(cut -d' ' -f1 "$tmp/ids2") >/dev/null || fail "UIDs changed"
paste -d' ' "$tmp/ids1" "$tmp/ids2" | while read -r _ s1 _ s2; do
  [ "$s2" -gt "$s1" ] || fail "SEQUENCE $s1 then $s2"
done || exit 1

# Refusals: nothing written anywhere.
"$exe" --home "$home" --ics "$tmp/none" >/dev/null 2>"$tmp/err"
[ $? -eq 1 ] || fail "a missing folder: exit"
grep -q "does not exist" "$tmp/err" || fail "a missing folder: $(cat "$tmp/err")"
[ ! -e "$tmp/none" ] || fail "the missing folder was made"
# One file that cannot be replaced (a folder in its place): none of the others is written.
rm "$out/佐藤１.ics" && mkdir "$out/佐藤１.ics"
write_week "5 6"
"$exe" --home "$home" --ics "$out" >/dev/null 2>"$tmp/err"
[ $? -eq 1 ] || fail "an unwritable file: exit"
grep -q "^注意: ファイル「$out/佐藤１.ics」に書き込めませんでした。" "$tmp/err" ||
  fail "an unwritable file: $(cat "$tmp/err")"
grep -q "T100000" "$out/山田～花子.ics" || fail "a file was written although another failed"
"$exe" --home "$tmp/nohome" --ics "$out" >/dev/null 2>&1
[ $? -eq 1 ] || fail "a missing program folder: exit"
[ ! -e "$tmp/nohome" ] || fail "the program folder was made"
for bad in "--ics" "--ics $out --check" "--ics $out --csv"; do
  "$exe" --home "$home" $bad >/dev/null 2>&1
  [ $? -eq 2 ] || fail "'$bad' was not refused as bad usage"
done
echo "ics ok"
