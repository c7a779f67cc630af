# Sourced by native_e2e.sh: a private X display (Xvfb, 1024 x 768, 24 bits) with the
# openbox window manager, and its root window painted one colour.
root_colour='#3a7d5c'

start_native_desktop() {
  unset DISPLAY
  local n
  n=$((500 + RANDOM % 400))
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  native_xvfb=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || return 1
  openbox >/dev/null 2>&1 &
  native_wm=$!
  # openbox is up when it has claimed the screen.
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  convert -size 1024x768 "xc:$root_colour" -type TrueColor "PNG24:$work/root.png"
  display -window root "$work/root.png" >/dev/null 2>&1 || true
}

stop_native_desktop() {
  [ -n "${native_wm:-}" ] && kill "$native_wm" 2>/dev/null
  [ -n "${native_xvfb:-}" ] && kill "$native_xvfb" 2>/dev/null
}

# The shown window of title Zephlet of process PID; its id in hexadecimal, empty when none
# showed in 60 s.
wait_form() {
  local wid
  wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$1" --name '^Zephlet$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && printf '0x%x\n' "$wid"
}

# The window's top-level ancestor: the frame a window manager puts around it.
frame_of() {
  local id=$1 line
  for _ in 1 2 3 4 5; do
    line=$(xwininfo -tree -id "$id" 2>/dev/null | grep 'Parent window id:')
    case $line in *"(the root window)"* | "") break ;; esac
    id=$(awk '{print $4}' <<<"$line")
  done
  echo "$id"
}

# shellcheck source=window_place.sh
source "$here/window_place.sh"
window_size() { xwininfo -id "$1" 2>/dev/null | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}'; }
