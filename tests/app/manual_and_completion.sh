#!/usr/bin/env bash
# The manual page and the bash completion kept in step with `haremori5 --help`: the same options,
# environment variables and exit codes; the page renders without a warning of man or groff; the
# completion offers the option values it should.
set -u
exe=$1
dist=$(cd "$2" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
page="$dist/haremori5.1"
completion="$dist/haremori5.bash-completion"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$exe" --help >"$tmp/help" || fail "--help exit $?"

# The option names each lists, sorted.
# In --help: every option named in the term of an option line ("  --export FILE --summary MODE
# [--csv]" names three).
grep '^  -' "$tmp/help" | sed 's/   .*//' | grep -oE -- '(^|[ [,])--?[a-z][a-z-]*' | tr -d ' [,' |
  sort -u >"$tmp/help.options"
[ "$(wc -l <"$tmp/help.options")" -ge 10 ] || fail "too few options read from --help: $(cat "$tmp/help.options")"
# In the manual page: the term of every .TP under OPTIONS.
sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed -n '/^\.TP/{n;p}' | sed 's/\\-/-/g' |
  grep -oE -- '(^| |")--?[a-z][a-z-]*' | tr -d ' "' | sort -u >"$tmp/page.options"
diff -u "$tmp/help.options" "$tmp/page.options" >"$tmp/diff" ||
  fail "the manual page's options differ from --help: $(cat "$tmp/diff")"
# In the completion: the words offered for an option.
sed -n "/compgen -W '--/,/' --/p" "$completion" | tr '\n' ' ' | sed "s/.*compgen -W '\([^']*\)'.*/\1/" |
  tr -s ' ' '\n' | grep . | sort -u >"$tmp/completion.options"
diff -u "$tmp/help.options" "$tmp/completion.options" >"$tmp/diff" ||
  fail "the completion's options differ from --help: $(cat "$tmp/diff")"

# Environment variables and exit codes.
for name in $(sed -n '/^Environment:/,/^$/s/^  \([A-Z][A-Z0-9_]*\) .*/\1/p' "$tmp/help"); do
  sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$page" | grep -qx "\.B $name" ||
    fail "the manual page's ENVIRONMENT lacks $name"
done
sed -n '/^Exit status:/,$s/^  \([0-9]\)  .*/\1/p' "$tmp/help" >"$tmp/help.codes"
sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$page" | sed -n '/^\.TP/{n;p}' | sed -n 's/^\.B \([0-9]\)$/\1/p' \
  >"$tmp/page.codes"
[ -s "$tmp/help.codes" ] && diff -u "$tmp/help.codes" "$tmp/page.codes" >"$tmp/diff" ||
  fail "exit codes differ: $(cat "$tmp/diff")"

# The completion, as bash calls it.
complete_words() {  # the words of the command line, the last one being completed
  (
    cd "$tmp" || exit 1
    # shellcheck disable=SC1090
    source "$completion"
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _haremori5
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
  )
}
mkdir -p "$tmp/shop/data" "$tmp/shelf"
touch "$tmp/shop.dat" "$tmp/shelf.txt"
while IFS='|' read -r words want; do
  # shellcheck disable=SC2086
  got=$(complete_words haremori5 $words)
  [ "$got" = "$want" ] || fail "completing '$words': '$got', not '$want'"
done <<'CASES'
--summary m|member 
--export x.csv --summary w|weekday 
--summary = m|member 
--home sh|shelf shop 
--ics sh|shelf shop 
--pdf sh|shelf shelf.txt shop shop.dat 
--open-week shop.|shop.dat 
--sm|--small 
--summary weekday --c|--check --csv 
CASES
# An empty word after --summary (the table above cannot hold one).
got=$(cd "$tmp" && complete_words haremori5 --summary "")
[ "$got" = "member weekday " ] || fail "completing '--summary \"\"': '$got'"

# The page renders without a warning, as lintian renders it, and has a name line for whatis.
if command -v man >/dev/null; then
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >"$tmp/page.txt" \
    2>"$tmp/man.err" || fail "man exit $?: $(cat "$tmp/man.err")"
  [ ! -s "$tmp/man.err" ] || fail "man warns: $(cat "$tmp/man.err")"
  lexgrog "$page" >/dev/null || fail "lexgrog finds no name line"
  LC_ALL=C.UTF-8 MANWIDTH=100 man -E UTF-8 -l "$page" 2>/dev/null |
    grep -q '^ *haremori5 \[--home DIR\] --export FILE --summary weekday|member \[--csv\]$' ||
    fail "the rendered page lacks its synopsis"
else
  echo "man is not installed: the page was not rendered (scripts/install-deps installs it)"
  exit 77
fi
echo "manual page and completion: in step with --help"
