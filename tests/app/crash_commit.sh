#!/usr/bin/env bash
# A kill between the renames of --open-week's seven working files: after the next start that
# owns the folder the set is wholly old (killed before the journal was in place) or wholly new,
# never mixed; meanwhile a command that only reads refuses to report on the folder.
#
# The kill is injected by strace at the Nth rename (the journal's own rename is the first).
set -u
exe=$1
data=$2
command -v strace >/dev/null || { echo "no strace"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
files="day.dat yobimem.dat time.dat teabua.dat mem.dat jyoho.dat opt.dat"

mkdir -p "$tmp/base"
cp -r "$data/base" "$tmp/base/data"
"$exe" --home "$tmp/base" --save-week "$tmp/base.dat" 2>/dev/null || fail "save exit $?"

same_as() {  # same_as HOME SET: every working file equals the set's
  for f in $files; do cmp -s "$1/data/$f" "$2/$f" || return 1; done
}

finished=""
for n in $(seq 1 12); do
  home="$tmp/h$n"
  mkdir -p "$home"
  cp -r "$data/full" "$home/data"
  # The leak check of a sanitizer build cannot run under a tracer.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when=$n \
    "$exe" --home "$home" --open-week "$tmp/base.dat" >/dev/null 2>&1
  rc=$?
  if [ $rc -eq 0 ]; then finished=$n; break; fi
  [ $rc -eq 137 ] || fail "kill at rename $n: exit $rc"

  if [ -e "$home/data/haremori5.journal" ]; then
    "$exe" --home "$home" --summary weekday >"$tmp/out" 2>"$tmp/err"
    rc=$?
    [ $rc -eq 1 ] || fail "rename $n: --summary on a cut-short write exit $rc"
    [ ! -s "$tmp/out" ] || fail "rename $n: --summary printed a summary"
    grep -q "holds a write that was cut short" "$tmp/err" || fail "rename $n: $(cat "$tmp/err")"
  fi

  # The next start that owns the folder (a week that is not there: nothing else is written).
  "$exe" --home "$home" --open-week "$tmp/missing.dat" >/dev/null 2>&1
  [ $? -eq 1 ] || fail "rename $n: restart exit"
  if [ $n -eq 1 ]; then
    same_as "$home" "$data/full" || fail "killed before the journal: not the old set"
  else
    same_as "$home" "$tmp/base/data" || fail "killed at rename $n: not the new set"
  fi
  left=$(find "$home/data" -name '.*' -o -name 'haremori5.journal' | head -n 3)
  [ -z "$left" ] || fail "rename $n: left behind: $left"
  "$exe" --home "$home" --summary weekday >/dev/null 2>&1 || fail "rename $n: --summary after restart"
done
# A journal and seven files: the ninth rename is past the last.
[ "$finished" = 9 ] || fail "the open went through at rename ${finished:-never}, not 9"
echo "crash commit ok"
