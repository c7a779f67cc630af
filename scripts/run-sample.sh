#!/usr/bin/env bash
# Builds the Linux player, packs an example character into it and runs it: on
# the current X display when there is one (the player runs until you exit it
# from its menu or press Ctrl+C), else on a private virtual display, where a
# screenshot is saved and the player is ended after a few seconds.
# With --wine, the Windows player is built and run under Wine instead.
# usage: run-sample.sh [--wine] [EXAMPLE]   (a folder of examples/, default walker)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
wine=no
if [ "${1:-}" = --wine ]; then
  wine=yes
  shift
fi
example=${1:-walker}
if [ ! -f "examples/$example/$example.gif" ]; then
  echo "run-sample.sh: no example '$example' in examples/" >&2
  exit 2
fi
out=build/sample
mkdir -p "$out"

if [ "$wine" = yes ]; then
  bash scripts/install-deps.sh
  source scripts/wine-env.sh
  cmake -S . -B build/tools -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPHLET_TESTS=OFF >/dev/null
  ninja -C build/tools zephlet-pack
  build_windows "$root"
  pack=build/tools/tools/pack/zephlet-pack
  player=$WIN_BUILD/src/player/zephlet.exe
  sample=$out/sample.exe
  runner=("$WINE_BIN" "$sample")
else
  bash scripts/install-deps.sh --native
  cmake -S . -B build/linux -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPHLET_TESTS=OFF >/dev/null
  ninja -C build/linux zephlet zephlet-pack
  pack=build/linux/tools/pack/zephlet-pack
  player=build/linux/src/player/zephlet
  sample=$out/sample
  runner=("$sample")
fi

# The regions of the frames are computed from the GIF by the packer.
"$pack" --player "$player" --settings "examples/$example/character.ini" \
  --gif "examples/$example/$example.gif" --output "$sample"

# A private X server when there is no display; it keeps the root window's
# colour when its last client goes.
xvfb_pid=
if [ -z "${DISPLAY:-}" ]; then
  n=$((90 + RANDOM % 400))
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
stop_display() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi; }
trap stop_display EXIT

if [ "$wine" = yes ]; then
  export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
  "$WINE_BIN" wineboot -i >/dev/null 2>&1 || true
fi

echo "Running $out/$(basename "$sample") on display $DISPLAY"
"${runner[@]}" &
pid=$!
if [ -n "$xvfb_pid" ]; then
  # The character shows once its frames are captured; then it walks a while.
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Zephlet$' >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 3
  import -window root "$out/screenshot.png"
  echo "Screenshot: $root/$out/screenshot.png"
  if [ "$wine" = yes ]; then
    kill "$pid" 2>/dev/null || true
    "${WINE_BIN%/*}/wineserver" -k 2>/dev/null || true
  else
    # As Ctrl+C: the player deletes its temporary files and ends.
    kill -INT "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
else
  wait "$pid"
fi
