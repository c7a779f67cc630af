#!/usr/bin/env bash
# Panel-band benchmark: the Linux walker on a private Xvfb display (1024 x 768) with no
# window manager, so no _NET_WORKAREA: the player works its work area out from the bands
# that other programs' windows reserve, and listens to the windows coming and going.
#   quiet         the walker's speed (px/s of its window's x) and the player's processor use
#                 (% of one core) over SECONDS (default 10) on the quiet display
#   busy          the same with COUNT (default 5000) idle windows of another program, one of
#                 which is mapped or unmapped 4 times a second
#   flood         the player's resident memory (VmRSS) before a flood of PAIRS (default
#                 1000000) map/unmap pairs of another program's window, its peak (VmHWM),
#                 and after the flood once the player has caught up (its processor use
#                 below 5 % over a second, or 120 s at most)
# usage: bench/desktop/struts_flood.sh [SECONDS] [COUNT] [PAIRS]
# ZEPHLET_LINUX_PLAYER names the player to measure (default: a Release build in
# build/release), ZEPHLET_PACK the packer (default: the one beside that build).
# Wanted: busy within 20 % of quiet; after the flood within 10 MB of before.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-10}
count=${2:-5000}
pairs=${3:-1000000}

player=${ZEPHLET_LINUX_PLAYER:-$root/build/release/src/player/zephlet}
packer=${ZEPHLET_PACK:-$root/build/release/tools/pack/zephlet-pack}
if [ ! -x "$player" ] || [ ! -x "$packer" ]; then
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZEPHLET_TESTS=OFF >/dev/null && ninja -C "$root/build/release" zephlet zephlet-pack \
    >/dev/null || exit 1
fi

work=$(mktemp -d /tmp/zephlet-bench-struts-XXXXXX)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

gcc -O2 -o "$work/struts_windows" "$here/struts_windows.c" -lX11 || exit 1
"$packer" --player "$player" --settings "$root/examples/walker/character.ini" \
  --gif "$root/examples/walker/walker.gif" --output "$work/walker" >/dev/null || exit 1

n=$((500 + RANDOM % 400))
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$n"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "no X display"; exit 1; }

mkdir -p "$work/tmp"
TMPDIR=$work/tmp "$work/walker" >"$work/player.log" 2>&1 &
pid=$!
pids+=("$pid")
wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Zephlet$' | head -n 1)
[ -n "$wid" ] || { echo "the walker showed no window: $(tail -n 3 "$work/player.log")"; exit 1; }

cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null; }
memory_kb() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
window_x() { xwininfo -id "$wid" 2>/dev/null | awk '/Absolute upper-left X/ {print $NF}'; }

# Prints the walker's speed in px/s and the player's processor use in % over SECONDS: the
# window's x is sampled every 0.1 s; a step back (the walker wrapping round) counts nothing.
measure() {
  local x0 x1 c0 c1 progress=0 start now end
  c0=$(cpu_ticks "$pid")
  start=$(now_ms)
  end=$((start + seconds * 1000))
  x0=$(window_x)
  now=$start
  while [ "$now" -lt "$end" ]; do
    sleep 0.1
    x1=$(window_x)
    [ -n "$x1" ] && [ -n "$x0" ] && [ "$x1" -gt "$x0" ] && progress=$((progress + x1 - x0))
    x0=$x1
    now=$(now_ms)
  done
  c1=$(cpu_ticks "$pid")
  awk -v p="$progress" -v ms="$((now - start))" -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%8.1f px/s %7.1f %%\n", 1000 * p / ms, 100 * c / (ms / 1000 * hz) }'
}

echo "struts benchmark: Xvfb 1024x768, no window manager, no _NET_WORKAREA; player $player"
sleep 2
printf '%-44s %s\n' "quiet: walker speed, player processor" "$(measure)"

"$work/struts_windows" idle "$count" 4 >"$work/idle.out" 2>&1 &
idle=$!
pids+=("$idle")
for _ in $(seq 600); do grep -qs ready "$work/idle.out" && break; sleep 0.1; done
grep -q ready "$work/idle.out" || { echo "the idle windows were not made in 60 s"; exit 1; }
# The player reads the new windows once; then only the ones that change.
sleep 3
printf '%-44s %s\n' "busy: $count windows, 4 changes a second" "$(measure)"
kill "$idle" 2>/dev/null
wait "$idle" 2>/dev/null
sleep 2

before=$(memory_kb "$pid" VmRSS)
start=$(date +%s)
"$work/struts_windows" flood "$pairs" >"$work/flood.out" 2>&1
flooded=$(($(date +%s) - start))
# Caught up: less than 5 % of a core over a second.
for ((i = 0; i < 120; i++)); do
  c0=$(cpu_ticks "$pid")
  sleep 1
  c1=$(cpu_ticks "$pid")
  [ $((c1 - c0)) -lt $(($(getconf CLK_TCK) / 20)) ] && break
done
sleep 1
after=$(memory_kb "$pid" VmRSS)
peak=$(memory_kb "$pid" VmHWM)
kill -0 "$pid" 2>/dev/null || { echo "the player ended during the flood"; exit 1; }
printf '%-44s before %6.1f MB, peak %6.1f MB, after %6.1f MB (flood %d s, caught up %d s later)\n' \
  "flood: $pairs map/unmap pairs" "$(awk -v k="$before" 'BEGIN {print k / 1024}')" \
  "$(awk -v k="$peak" 'BEGIN {print k / 1024}')" "$(awk -v k="$after" 'BEGIN {print k / 1024}')" \
  "$flooded" "$((i + 1))"
after_x=$(window_x)
sleep 1
[ "$(window_x)" != "$after_x" ] || echo "(the walker no longer walks after the flood)"
