#!/usr/bin/env bash
# `cmake --install` into a prefix of one's own (with a blank in its path, as a home folder may
# have): the menu entry's command is the installed program, and started from the entry on a
# virtual display it keeps its data in the per-user folder and finds its installed help (F1
# opens the help window). The manual page, completion, software-centre data, copyright and
# changelog are installed beside it.
#
# The windowed part needs Xvfb and xdotool; without them the test checks the files and is then
# skipped (exit 77).
set -u
cmake=$1
build=$2
data=$3
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$tmp/my prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
  fail "cmake --install: $(tail -5 "$tmp/install.log")"
for f in bin/haremori5 share/haremori5/help/week.txt share/doc/haremori5/README.md \
  share/doc/haremori5/copyright share/doc/haremori5/changelog.gz share/man/man1/haremori5.1.gz \
  share/bash-completion/completions/haremori5 share/icons/hicolor/scalable/apps/haremori5.svg; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
ls "$prefix"/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "no metainfo file installed"
gzip -t "$prefix/share/doc/haremori5/changelog.gz" "$prefix/share/man/man1/haremori5.1.gz" ||
  fail "a compressed file is damaged"

entry="$prefix/share/applications/haremori5.desktop"
[ -f "$entry" ] || fail "no menu entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate"
fi
# The command line of Exec, as a desktop reads it: the string's escapes first, then the quoting,
# whose rules are those of the shell's double quotes.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
exec_line=${exec_line//\\\\/\\}
eval "set -- $exec_line" || fail "Exec cannot be read: $exec_line"
[ "$1" = "$prefix/bin/haremori5" ] || fail "Exec names '$1', not the installed program"
[ "$(sed -n 's/^TryExec=//p' "$entry")" = "$prefix/bin/haremori5" ] || fail "TryExec"
launch=("$@")
"${launch[@]}" --help | grep -q '^Usage: haremori5' || fail "the entry's command gives no usage"

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb/xdotool"; exit 77; }
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$tmp/display")"

# A user whose per-user folder holds a complete week, so that no start-up box appears.
home="$tmp/home"
user_folder="$home/.local/share/haremori5"
mkdir -p "$user_folder"
cp -r "$data/full" "$user_folder/data"
env -u XDG_DATA_HOME -u HAREMORI5_HOME -u QT_QPA_PLATFORM HOME="$home" "${launch[@]}" \
  >"$tmp/app.log" 2>&1 &
app=$!
pids+=($app)
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'ハレモリ' 2>/dev/null | head -1)
[ -n "$window" ] || fail "no main window: $(cat "$tmp/app.log")"
[ "$(head -n 1 "$user_folder/data/haremori5.lock" 2>/dev/null)" = "$app" ] ||
  fail "the installed copy does not keep its data in $user_folder"
[ "$(ls -A "$prefix/bin")" = "haremori5" ] || fail "written beside the program: $(ls -A "$prefix/bin")"

# F1 on the main window: the help of the roster screen, read from the installed help.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key F1
help=$(timeout 10 xdotool search --sync --onlyvisible --name '^ヘルプ$' 2>/dev/null | head -1)
[ -n "$help" ] || fail "F1 opened no help window: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null)"
[ ! -e "$user_folder/help" ] || fail "a help folder was made in $user_folder"
echo "installed into '$prefix': the entry starts the program, which finds its help"
