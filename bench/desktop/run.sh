#!/usr/bin/env bash
# Desktop benchmark: the processor time of desktop characters on a private real desktop
# (tests/e2e/real_desktop.sh: Xorg with the dummy driver at 1024 x 768, openbox), each run
# alone for SECONDS (default 20), and the X server's over the same interval, as % of one
# core (from /proc/PID/stat, user and system time, all threads), and how long each took
# from its start until its window showed.
# usage: bench/desktop/run.sh [SECONDS]
# Builds what it needs (the native packer, the Windows player for Wine) when missing;
# ZEPHLET_WIN_PLAYER names another Windows player (zephlet.exe) to measure, and
# ZEPHLET_LINUX_PLAYER another Linux player (zephlet; default: a Release build in
# build/release). Each line also gives the process's resident memory at the end.
# The standing characters: the walker with Mode "None" (12 frames of 80 ms) and a
# 96 x 64 character of 6 frames of 100 ms (six_frames.py).
# Another player is one more bench_run line: a label, a pattern that the name or class of
# its window matches, and its command line. bench_before and bench_after may name commands
# run before the measurement (after the settling second) and after it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-20}
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
# shellcheck source=../../tests/e2e/real_desktop.sh
source "$root/tests/e2e/real_desktop.sh"

work=$(mktemp -d /tmp/zephlet-bench-desktop-XXXXXX)
export WINEPREFIX=$work/prefix
bench_pid=
bench_runs=0

cleanup() {
  [ -n "$bench_pid" ] && kill "$bench_pid" 2>/dev/null
  "${WINE_BIN%/*}/wineserver" -k >/dev/null 2>&1
  real_desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT

# Processor time of a process in clock ticks (fields 14 and 15 of /proc/PID/stat).
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null; }

# Milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The first visible window whose name or class matches PATTERN, looked for every 10 ms
# for at most 120 s.
wait_window() {
  local i wid
  for ((i = 0; i < 12000; i++)); do
    wid=$(xdotool search --onlyvisible "$1" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.01
  done
  return 1
}

# bench_run LABEL PATTERN COMMAND...: starts COMMAND, waits (bounded) until a window whose
# name or class matches PATTERN shows, lets it settle for a second, then measures it and
# the X server for SECONDS; prints one line; ends it.
bench_run() {
  local label=$1 pattern=$2 log wid pid="" p0 p1 x0 x1 t0 t1 rss started shown
  shift 2
  xdotool mousemove 0 0
  log=$work/run-$((++bench_runs)).log
  started=$(now_ms)
  "$@" >"$log" 2>&1 &
  bench_pid=$!
  wid=$(wait_window "$pattern")
  shown=$(($(now_ms) - started))
  if [ -z "$wid" ]; then
    printf '%-34s did not show a window: %s\n' "$label" "$(tail -n 3 "$log" | tr '\n' ' ')"
  else
    # The process that owns the window, where it says so: a launcher (Wine's loader for the
    # other word size, a wrapper script) may have started it.
    pid=$(xprop -id "$wid" _NET_WM_PID 2>/dev/null | awk '/= [0-9]+$/ {print $3}')
    [ -n "$pid" ] && [ -e "/proc/$pid/stat" ] || pid=$bench_pid
    # The capture of an animated character ends within its first second.
    sleep 1
    [ -n "${bench_before:-}" ] && "$bench_before"
    p0=$(cpu_ticks "$pid")
    x0=$(cpu_ticks "$DESK_XORG_PID")
    t0=$(date +%s.%N)
    sleep "$seconds"
    p1=$(cpu_ticks "$pid")
    x1=$(cpu_ticks "$DESK_XORG_PID")
    t1=$(date +%s.%N)
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    awk -v l="$label" -v p0="$p0" -v p1="$p1" -v x0="$x0" -v x1="$x1" -v t0="$t0" -v t1="$t1" \
      -v hz="$(getconf CLK_TCK)" -v rss="${rss:-0}" -v shown="$shown" 'BEGIN {
        s = (t1 - t0) * hz
        printf "%-34s %9.2f %11.2f %9.1f %9d\n", l, 100 * (p1 - p0) / s, 100 * (x1 - x0) / s,
          rss / 1024, shown }'
  fi
  [ -n "${bench_after:-}" ] && "$bench_after"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  kill "$bench_pid" 2>/dev/null
  wait "$bench_pid" 2>/dev/null
  bench_pid=
  "${WINE_BIN%/*}/wineserver" -w >/dev/null 2>&1
}

# Packs the Windows player with an example's GIF and SETTINGS into OUTPUT.
pack_example() {
  pack_gif "$root/examples/$1/$1.gif" "$2" "$3"
}

# Packs the player with GIF and SETTINGS into OUTPUT.
pack_gif() {
  "$packer" --player "$player" --settings "$2" --gif "$1" --output "$3" >/dev/null || exit 1
}

packer=$root/build/native/tools/pack/zephlet-pack
if [ ! -x "$packer" ]; then
  cmake -S "$root" -B "$root/build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    ninja -C "$root/build/native" zephlet-pack >/dev/null || exit 1
fi
player=${ZEPHLET_WIN_PLAYER:-$root/build/win-$WINE_ARCH/src/player/zephlet.exe}
[ -f "$player" ] || build_windows "$root" >/dev/null || exit 1

linux_player=${ZEPHLET_LINUX_PLAYER:-$root/build/release/src/player/zephlet}
if [ ! -x "$linux_player" ]; then
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZEPHLET_TESTS=OFF >/dev/null && ninja -C "$root/build/release" zephlet >/dev/null || exit 1
fi

real_desktop_start "$work/desktop" || exit 1
timeout 300 "$WINE_BIN" wineboot -i >/dev/null 2>&1
"${WINE_BIN%/*}/wineserver" -w >/dev/null 2>&1

# The examples as they are, and the walker with the settings of a standing character.
sed 's/^Mode=.*/Mode=None/' "$root/examples/walker/character.ini" >"$work/standing.ini"
python3 "$here/six_frames.py" "$work/six.gif" || exit 1
pack_all() {
  local suffix=$1
  pack_example walker "$root/examples/walker/character.ini" "$work/walker$suffix"
  pack_example walker "$work/standing.ini" "$work/standing$suffix"
  pack_gif "$work/six.gif" "$work/standing.ini" "$work/six$suffix"
  pack_example cactus "$root/examples/cactus/character.ini" "$work/cactus$suffix"
}
pack_all .exe
player=$linux_player
pack_all -linux

echo "desktop benchmark: $seconds s each, Xorg (dummy) $(desk_screen_size) with openbox; Wine $WINE_ARCH"
printf '%-34s %9s %11s %9s %9s\n' "" "process %" "X server %" "RSS MB" "shown ms"
bench_run "walker, walking (Wine)" '^walker.exe$' "$WINE_BIN" "$work/walker.exe"
bench_run "walker, standing (Wine)" '^standing.exe$' "$WINE_BIN" "$work/standing.exe"
bench_run "6 frames, standing (Wine)" '^six.exe$' "$WINE_BIN" "$work/six.exe"
bench_run "cactus, one frame (Wine)" '^cactus.exe$' "$WINE_BIN" "$work/cactus.exe"
bench_run "walker, walking (Linux)" '^Zephlet$' "$work/walker-linux"
bench_run "walker, standing (Linux)" '^Zephlet$' "$work/standing-linux"
bench_run "6 frames, standing (Linux)" '^Zephlet$' "$work/six-linux"
bench_run "cactus, one frame (Linux)" '^Zephlet$' "$work/cactus-linux"
# The same on a desktop of scale 2: each frame pixel a 2 x 2 block.
bench_run "walker, walking (Linux, scale 2)" '^Zephlet$' env GDK_SCALE=2 "$work/walker-linux"
bench_run "6 frames, standing (Linux, scale 2)" '^Zephlet$' env GDK_SCALE=2 "$work/six-linux"
# Covered: a window of another program, activated and full screen, hides the character,
# which then stands idle (about 0 %).
bench_cover() {
  desk_cover_open 400 300
  [ -n "$desk_cover" ] && desk_activate "$desk_cover" &&
    wmctrl -i -r "$(printf '0x%x' "$desk_cover")" -b add,fullscreen
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name '^Zephlet$' 2>/dev/null)" ] && return
    sleep 0.1
  done
  echo "(the character did not hide within 10 s)"
}
bench_uncover() {
  kill "$desk_cover_pid" 2>/dev/null
  wait "$desk_cover_pid" 2>/dev/null
}
bench_before=bench_cover bench_after=bench_uncover \
  bench_run "walker, under a full screen (Linux)" '^Zephlet$' "$work/walker-linux"
bench_run "oneko (native)" oneko /usr/games/oneko
