#!/bin/sh
# Runs the region fuzzer for a bounded time on a fresh corpus grown from the seeds.
#   fuzz/region/run_region_fuzzer.sh BUILD_DIR [SECONDS]
# BUILD_DIR is a fuzz build (clang, -DZEPHLET_FUZZ=ON -DZEPHLET_SANITIZE=ON).
set -eu
build=${1:?usage: run_region_fuzzer.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
corpus=$(mktemp -d "${TMPDIR:-/tmp}/region-fuzz-corpus.XXXXXX")
seeds=$(mktemp -d "${TMPDIR:-/tmp}/region-fuzz-seeds.XXXXXX")
trap 'rm -rf "$corpus" "$seeds"' EXIT
python3 "$here/make_seeds.py" "$seeds"
"$build/fuzz/region/region_fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
  -malloc_limit_mb=256 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$build/fuzz/region/" "$corpus" "$seeds"
