#!/usr/bin/env bash
# Runs a test program as an unprivileged user, for the cases that root would pass for the wrong
# reason (it reads and writes past any permission). Without root the suite has run them already.
set -u
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: these cases ran in the normal suite"
  exit 0
fi
command -v setpriv >/dev/null || { echo "FAIL: setpriv is needed to drop root"; exit 1; }
exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
