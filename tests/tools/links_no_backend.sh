#!/bin/sh
# usage: links_no_backend.sh PROGRAM: fails when PROGRAM holds a platform backend (every
# backend defines ThePlatform; the test backend lives in zephlet::headless) or the
# player's form (TFrmMain), or has no symbols to tell.
set -e
symbols=$(nm -C "$1")
[ -n "$symbols" ]
status=0
for what in 'ThePlatform' 'zephlet::headless::' 'TFrmMain'; do
  if printf '%s\n' "$symbols" | grep -qF "$what"; then
    echo "$1 links what it must not: $what" >&2
    printf '%s\n' "$symbols" | grep -F "$what" | head -5 >&2
    status=1
  fi
done
exit "$status"
