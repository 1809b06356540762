#!/usr/bin/env bash
# Runs a test program as an unprivileged user, for the cases that root would pass for the wrong
# reason (it reads and writes past any permission). Without root the suite has run them already.
#
# Usage: as_user.sh PROGRAM FIXTURES [ARGS...]
# The checkout may lie in a folder that user cannot enter (root's home, a mktemp -d folder), so
# the program and its fixtures are copied into a temporary folder the user can read; the copy
# finds its fixtures through HM_TEST_DATA. The folder is removed afterwards.
set -u
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: these cases ran in the normal suite"
  exit 0
fi
command -v setpriv >/dev/null || { echo "FAIL: setpriv is needed to drop root"; exit 1; }
program=$1
fixtures=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/" && cp -r "$fixtures" "$work/data" || { echo "FAIL: cannot copy the tests"; exit 1; }
chmod -R a+rX "$work"
HM_TEST_DATA="$work/data" setpriv --reuid=65534 --regid=65534 --clear-groups \
  "$work/$(basename "$program")" "$@"
