#!/bin/sh
# usage: links_no_backend.sh PROGRAM: fails when PROGRAM holds a platform backend (every
# backend defines ThePlatform) or has no symbols to tell.
set -e
symbols=$(nm -C "$1")
[ -n "$symbols" ]
if printf '%s\n' "$symbols" | grep -q 'ThePlatform'; then
  echo "$1 links a platform backend" >&2
  exit 1
fi
