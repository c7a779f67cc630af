#!/usr/bin/env bash
# Seeds for the thumbnail fuzzer: the example characters as character files, and their
# GIFs on their own.  usage: make_seeds.sh BUILD_DIR OUT_DIR
set -eu
build=$1
out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
for dir in "$root"/examples/*/; do
  name=$(basename "$dir")
  [ -f "$dir/$name.gif" ] || continue
  cp "$dir/$name.gif" "$out/$name.gif"
  if [ -x "$build/tools/pack/zephlet-pack" ]; then
    "$build/tools/pack/zephlet-pack" --settings "$dir/character.ini" --gif "$dir/$name.gif" \
      --output "$out/$name.zephlet" >/dev/null 2>&1 || true
  fi
done
