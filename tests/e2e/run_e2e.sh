#!/usr/bin/env bash
# End-to-end tests: the Windows player under Wine on a virtual X display.
# usage: run_e2e.sh WINDOWS_BUILD_DIR PACKER OUTPUT_DIR [GIFINFO]
# GIFINFO is the native zephlet-gifinfo (default: build/native/tools/gifinfo/ beside the
# packer's build). Prints one line per case and closes with "e2e: N passed, N failed".
# Screenshots and logs of the character-window cases are kept in OUTPUT_DIR.
# ZEPHLET_E2E_CASES names the groups to run (start window movement menu end_session
# play_file full_screen desktop); all when unset.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
# shellcheck source=real_desktop.sh
source "$here/real_desktop.sh"
win_build=$1
packer=$2
out=$3
gifinfo=${4:-$(cd "$(dirname "$packer")/../gifinfo" 2>/dev/null && pwd)/zephlet-gifinfo}
mkdir -p "$out"
work=$(mktemp -d /tmp/zephlet-e2e-XXXXXX)
export WINEPREFIX=$work/prefix
passed=0
failed=0
pass() { echo "PASS e2e.$1"; passed=$((passed + 1)); }
fail() { echo "FAIL e2e.$1: $2"; failed=$((failed + 1)); }
wanted() { [ -z "${ZEPHLET_E2E_CASES:-}" ] || [[ " $ZEPHLET_E2E_CASES " == *" $1 "* ]]; }

cleanup() {
  "${WINE_BIN%/*}/wineserver" -k >/dev/null 2>&1 || true
  stop_display
  real_desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT

# Always a private display: the character cases paint its root window.
unset DISPLAY
start_display
timeout 300 "$WINE_BIN" wineboot -i >/dev/null 2>&1
"${WINE_BIN%/*}/wineserver" -w 2>/dev/null || true

leftovers() { find "$WINEPREFIX/drive_c/users" -iname 'zep*' 2>/dev/null; }

player=$work/zephlet.exe
cp "$win_build/src/player/zephlet.exe" "$player"
# Another program's full-screen window, for the full-screen cases.
cover_screen=$win_build/tests/e2e/cover_screen/cover-screen.exe

# Runs a player file to its end; fails the case when it does not end by itself.
run_to_end() {
  local name=$1 exe=$2
  timeout 120 "$WINE_BIN" "$exe" >"$work/$name.log" 2>&1
  local rc=$?
  if [ $rc -eq 124 ]; then fail "$name" "did not end by itself"; return 1; fi
  if [ -n "$(leftovers)" ]; then fail "$name" "left temporary files: $(leftovers)"; return 1; fi
  return 0
}

if wanted start; then
# 1. The bare player: no payload, its last four bytes are zero.
if [ "$(tail -c 4 "$player" | od -An -tx1 | tr -d ' \n')" != "00000000" ]; then
  fail bare_player_ends_in_zero_length "last four bytes are not zero"
elif run_to_end bare_player "$player"; then
  pass bare_player_ends_quietly
fi

# 2. A player file whose GIF is empty (the packer refuses one, so it is made by hand:
# program, settings text, settings length).
settings=$'[Gif]\r\nGifSize=0\r\n[Move]\r\nMode=Hor\r\n'
cp "$player" "$work/emptygif.exe"
printf '%s' "$settings" >>"$work/emptygif.exe"
printf "$(printf '\\%03o' $((${#settings} & 255)) $((${#settings} >> 8 & 255)) 0 0)" >>"$work/emptygif.exe"
if run_to_end empty_gif "$work/emptygif.exe"; then
  pass empty_gif_ends_quietly
fi

# 3. A settings length larger than the file: the error is shown, then the player ends.
cp "$player" "$work/broken.exe"
truncate -s -4 "$work/broken.exe"
printf '\377\377\377\177' >>"$work/broken.exe"
timeout 120 "$WINE_BIN" "$work/broken.exe" >"$work/broken.log" 2>&1 &
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zephlet$' 2>/dev/null | head -n 1)
if [ -z "$wid" ]; then
  fail stream_read_error "no message box appeared"
  kill "$pid" 2>/dev/null
else
  import -window root "$out/stream-read-error.png" 2>/dev/null || true
  xdotool windowactivate --sync "$wid" key Return >/dev/null 2>&1 || xdotool key --window "$wid" Return >/dev/null 2>&1
  if ! wait "$pid"; then
    fail stream_read_error "did not end after the message"
  elif [ -n "$(leftovers)" ]; then
    fail stream_read_error "left temporary files: $(leftovers)"
  else
    pass stream_read_error_is_shown_then_ends
  fi
fi
fi

# The helpers of the window watch, which every later group uses.
# shellcheck source=window_helpers.sh
source "$here/window_helpers.sh"

# 4. The character window: shape, animation, kind of window, drag and exit by the menu.
# shellcheck source=window_cases.sh
wanted window && source "$here/window_cases.sh"

# 5. The movement: the walker walks, stands while held; a standing character idles.
# shellcheck source=movement_cases.sh
wanted movement && source "$here/movement_cases.sh"

# 6. The popup menu's commands and the sound effect.
# shellcheck source=menu_cases.sh
wanted menu && source "$here/menu_cases.sh"

# 7. The end of the session: a logoff deletes the temporary files (on the Xvfb display,
# which the real desktop's cases stop).
# shellcheck source=end_session_cases.sh
wanted end_session && source "$here/end_session_cases.sh"

# 8. A file given to play: a character file, another player file, a file without one;
# the Windows packer's character file played by the Linux player.
# shellcheck source=play_file_cases.sh
wanted play_file && source "$here/play_file_cases.sh"

# 9. A full-screen program: the character hides while it is active, and shows again where it
# was when it leaves full screen or ends (on the Xvfb display).
# shellcheck source=full_screen_cases.sh
wanted full_screen && source "$here/full_screen_cases.sh"

# 10. On a real desktop (Xorg with real display modes, a window manager, a sound server):
# the wave effect heard, the screen area switched, the stacking order kept.
# shellcheck source=desktop_cases.sh
wanted desktop && source "$here/desktop_cases.sh"

echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
