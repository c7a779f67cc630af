#!/usr/bin/env bash
# End-to-end tests of the Linux player: on a private X display with openbox.
# usage: native_e2e.sh LINUX_BUILD_DIR OUTPUT_DIR [WINDOWS_PLAYER]
# LINUX_BUILD_DIR holds src/player/zephlet, tools/pack/zephlet-pack and
# tools/gifinfo/zephlet-gifinfo. WINDOWS_PLAYER is a zephlet.exe to make the Windows
# player file of the last case from (default: a stand-in program of a few bytes).
# ZEPHLET_PLAIN_PLAYER may name a Linux player built without the address sanitizer, for
# the case that runs under an address-space limit.
# Prints one line per case and closes with "native e2e: N passed, N failed".
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
windows_player=${3:-}
mkdir -p "$out"
out=$(cd "$out" && pwd)
zephlet=$build/src/player/zephlet
packer=$build/tools/pack/zephlet-pack
gifinfo=$build/tools/gifinfo/zephlet-gifinfo
charwin=(/usr/bin/python3 "$here/charwin.py")
# A player of a sanitizer build: GTK keeps its caches to the end of the process, which the
# leak check would report as the exit status.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
work=$(mktemp -d /tmp/zephlet-native-e2e-XXXXXX)
passed=0
failed=0
pass() { echo "PASS native.$1"; passed=$((passed + 1)); }
fail() { echo "FAIL native.$1: $2"; failed=$((failed + 1)); }

# shellcheck source=native_desktop.sh
source "$here/native_desktop.sh"
started_pids=()
cleanup() {
  local pid
  for pid in "${started_pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  stop_native_desktop
  declare -F real_desktop_stop >/dev/null && real_desktop_stop
  rm -rf "$work"
}
trap cleanup EXIT
# A private display has no desktop of its own: the desktops' settings pages stay out of the
# menu, whatever desktop runs the tests, so that the menu cases count the same items.
unset XDG_CURRENT_DESKTOP
start_native_desktop || { echo "native e2e: 0 passed, 1 failed (no X display)"; exit 1; }

# 1. A FILE that is not a player file: one line on standard error, status 1, and no
# display is needed (the check comes first).
check_refusal() {
  local name=$1 want=$2 got rc
  shift 2
  got=$(DISPLAY=:9999 "$@" 2>&1 >/dev/null)
  rc=$?
  if [ $rc -ne 1 ]; then
    fail "$name" "exit status $rc, expected 1 (said: $got)"
  elif [ "$got" != "$want" ]; then
    fail "$name" "said '$got', expected '$want'"
  else
    pass "$name"
  fi
}
head -c 100 /dev/zero >"$work/zeros"
check_refusal refuses_a_file_without_character \
  "zephlet: $work/zeros: this file holds no Zephlet character" "$zephlet" "$work/zeros"
check_refusal refuses_a_missing_file \
  "zephlet: $work/missing: cannot open: No such file or directory" "$zephlet" "$work/missing"
# Without FILE the bare player asks for a character with a file chooser, which needs a
# display.
check_refusal bare_player_needs_a_display_to_ask \
  "zephlet: cannot open the display :9999" "$zephlet"
# shellcheck source=native_refusal_cases.sh
source "$here/native_refusal_cases.sh"

# 2. The walker, as the example has it: the window, its frames, the walk, a drag, Ctrl+C.
# shellcheck source=native_cases.sh
source "$here/native_cases.sh"
# 3. The popup menu: About, Clone, Exit.
# shellcheck source=native_menu_cases.sh
source "$here/native_menu_cases.sh"
# 3b. Stacking: the character stays above a window the user activates.
# shellcheck source=native_stacking_cases.sh
source "$here/native_stacking_cases.sh"
# 3c. Full screen: the character hides for a full-screen window of another program.
# shellcheck source=native_full_screen_cases.sh
source "$here/native_full_screen_cases.sh"
# 4. The Screen Area submenu, on a real desktop with display modes.
# shellcheck source=native_screen_area_cases.sh
source "$here/native_screen_area_cases.sh"
# 5. Sound: the wave effect and the music, recorded from a sound server.
# shellcheck source=native_sound_cases.sh
source "$here/native_sound_cases.sh"
# 6. The menu's desktop commands: Homepage, Email author, Run on startup, Save to desktop.
# shellcheck source=native_desktop_menu_cases.sh
source "$here/native_desktop_menu_cases.sh"
# 7. Other window managers: i3 with its bar, xfwm4.
# shellcheck source=native_wm_cases.sh
source "$here/native_wm_cases.sh"
# 8. A desktop of scale 2.
# shellcheck source=native_hidpi_cases.sh
source "$here/native_hidpi_cases.sh"
# 9. sway, a tiling Wayland compositor, through XWayland.
# shellcheck source=native_sway_cases.sh
source "$here/native_sway_cases.sh"

# 10. Hostile shapes, and the ways out: SIGHUP, a lost X server, an unexpected X error.
# shellcheck source=native_hostile_cases.sh
source "$here/native_hostile_cases.sh"

echo "native e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
