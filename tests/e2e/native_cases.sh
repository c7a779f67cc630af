# Sourced by native_e2e.sh: the cases of the Linux player's window. Uses its variables
# (work, out, zephlet, packer, gifinfo, charwin, windows_player, root) and pass and fail.
#
#   walking.window_kind         the walker: above the others, off the taskbar and the
#                               pager, on every workspace, never focused, class "zephlet"
#   walking.walks_on_work_area  it stands on the bottom of the work area and walks right
#   walking.click_through       a pixel outside the shape is the root window's
#   walking.ctrl_c_ends_cleanly SIGINT: the player ends, status 0, no temporary file left
#   EXAMPLE.shows_composed_frames, EXAMPLE.animates
#                               every example standing still: every capture of the
#                               window's rectangle is a composed frame on that frame's
#                               region and the root colour elsewhere; the frames follow
#                               each other in order
#   EXAMPLE.drag_moves_exactly  held, it follows the pointer by exactly the drag's offset
#   EXAMPLE.display_change_moves_to_corner
#                               a change of the screen's size puts it at (0, 0)
#   EXAMPLE.ctrl_c_ends_cleanly
#   own_file.*                  a Linux player file run as a program plays its own end
#   windows_file.*              a Windows player file, played with zephlet FILE: its frames,
#                               and Ctrl+C

# Starts `zephlet FILE` (FILE alone when it is the whole command: a Linux player file run
# as a program) with its own temporary folder; sets run_pid, run_wid (the client window,
# hexadecimal, empty when none showed) and run_frame (its window-manager frame).
start_native() {
  local name=$1 command=("$zephlet" "$2")
  [ "${3:-}" = alone ] && command=("$2")
  mkdir -p "$work/$name-tmp"
  xdotool mousemove 0 0
  TMPDIR=$work/$name-tmp "${command[@]}" >"$out/$name.log" 2>&1 &
  run_pid=$!
  started_pids+=("$run_pid")
  run_wid=$(wait_form "$run_pid")
  run_frame=
  [ -n "$run_wid" ] && run_frame=$(frame_of "$run_wid")
}

# Packs a player file: pack PLAYER SETTINGS GIF OUTPUT.
pack() {
  "$packer" --player "$1" --settings "$2" --gif "$3" --output "$4" 2>"$out/${4##*/}-pack.log"
}

# start_native, and false with the case NAME.shown failed when no window showed.
start_shown() {
  start_native "$@"
  [ -n "$run_wid" ] && return 0
  import -window root "$out/$1-never-shown.png" 2>/dev/null
  fail "$1.shown" "no window within 60 s (log: $out/$1.log, screen: $out/$1-never-shown.png)"
  kill -INT "$run_pid" 2>/dev/null
  return 1
}

# Ctrl+C: the player ends by itself within 10 s with status 0 and leaves no file behind.
interrupt_case() {
  local name=$1 pid=$2 rc left
  kill -INT "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$name.ctrl_c_ends_cleanly" "still running 10 s after SIGINT"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    return
  fi
  wait "$pid"
  rc=$?
  left=$(ls -A "$work/$name-tmp")
  if [ $rc -ne 0 ]; then
    fail "$name.ctrl_c_ends_cleanly" "exit status $rc (log: $out/$name.log)"
  elif [ -n "$left" ]; then
    fail "$name.ctrl_c_ends_cleanly" "left temporary files: $left"
  else
    pass "$name.ctrl_c_ends_cleanly"
  fi
}

# Checks the captures of the window's rectangle for SECONDS; reports the two cases.
watch_cases() {
  local name=$1 file=$2 seconds=$3 kind=${4:-} frames="$work/$1-frames" res shape anim
  mkdir -p "$frames"
  "$gifinfo" --frames "$frames" "$work/$name.gif" >"$out/$name-gifinfo.log" 2>&1
  res=$(timeout 120 "${charwin[@]}" watch "$run_frame" "$file" "$frames" "$root_colour" \
    "$seconds" "$out/$name-watch" $kind 2>&1)
  echo "$res" >"$out/$name-watch.txt"
  shape=$(sed -n 's/^RESULT shape //p' <<<"$res")
  anim=$(sed -n 's/^RESULT animation //p' <<<"$res")
  case $shape in
  ok*) pass "$name.shows_composed_frames (${shape#ok })" ;;
  *) fail "$name.shows_composed_frames" "${shape#fail } $(tail -n 2 <<<"$res" | tr '\n' ' ')" ;;
  esac
  case $anim in
  ok*) pass "$name.animates (${anim#ok })" ;;
  *) fail "$name.animates" "${anim#fail } $(tail -n 2 <<<"$res" | tr '\n' ' ')" ;;
  esac
}

# --- The walker -------------------------------------------------------------------------
cp "$root/examples/walker/walker.gif" "$work/walker.gif"
cp "$work/walker.gif" "$work/windows_file.gif"
pack "$zephlet" "$root/examples/walker/character.ini" "$work/walker.gif" "$work/walker"
sed 's/^Mode=.*/Mode=None/' "$root/examples/walker/character.ini" >"$work/standing.ini"
pack "$zephlet" "$work/standing.ini" "$work/walker.gif" "$work/standing"

if start_shown walking "$work/walker"; then
  wid=$run_wid
  # The kind of window.
  props=$(xprop -id "$wid" _NET_WM_STATE _NET_WM_DESKTOP WM_CLASS WM_HINTS 2>&1)
  missing=""
  for want in _NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER \
    '_NET_WM_DESKTOP(CARDINAL) = 4294967295' 'WM_CLASS(STRING) = "zephlet", "zephlet"' \
    'accepts input or input focus: False'; do
    grep -qF "$want" <<<"$props" || missing="$missing [$want]"
  done
  if [ -n "$missing" ]; then
    fail walking.window_kind "missing$missing in: $(tr '\n' ' ' <<<"$props")"
  else
    pass walking.window_kind
  fi

  # It walks on the bottom of the work area, to the right.
  read -r _ area_y _ area_h _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,/ /g')
  bottom=$((area_y + area_h))
  read -r w h < <(window_size "$wid")
  read -r x0 y0 < <(window_place "$wid")
  sleep 1
  read -r x1 y1 < <(window_place "$wid")
  if [ "$y0" != $((bottom - h)) ] || [ "$y1" != "$y0" ]; then
    fail walking.walks_on_work_area "at y $y0 then $y1, expected $((bottom - h)) (work area bottom $bottom, window height $h)"
  elif [ "$x1" -le "$x0" ]; then
    fail walking.walks_on_work_area "x went from $x0 to $x1 in a second"
  else
    pass "walking.walks_on_work_area (x $x0 to $x1 in a second)"
  fi

  # A pixel outside the shape: the window's corner belongs to the window below.
  read -r x y < <(window_place "$wid")
  xdotool mousemove "$x" "$y"
  sleep 0.2
  under=$(printf '0x%x' "$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')")
  if [ "$under" != "$wid" ] && [ "$under" != "$run_frame" ]; then
    pass walking.click_through
  else
    fail walking.click_through "the pointer on the window's corner is on the character's window $under"
  fi
  interrupt_case walking "$run_pid"
fi

# standing_cases NAME: an example standing still (Mode=None), so that the captures and a
# drag are exact; a change of the screen's size moves it.
standing_cases() {
  local name=$1 file="$work/$1-standing" kind='' px py x0 y0 x1 y1 x2 y2 dx dy i
  cp "$root/examples/$name/$name.gif" "$work/$name.gif"
  sed 's/^Mode=.*/Mode=None/' "$root/examples/$name/character.ini" >"$work/$name.ini"
  pack "$zephlet" "$work/$name.ini" "$work/$name.gif" "$file"
  [ "$(/usr/bin/python3 -c "from PIL import Image; print(getattr(Image.open('$work/$name.gif'), 'n_frames', 1))")" = 1 ] && kind=still
  start_shown "$name" "$file" || return
  watch_cases "$name" "$file" 3 $kind
  read -r px py _ < <("${charwin[@]}" point "$file")
  read -r x0 y0 < <(window_place "$run_wid")
  dx=37 dy=41
  [ $((x0 + dx + 200)) -gt 1024 ] && dx=-37
  [ $((y0 + dy + 200)) -gt 768 ] && dy=-41
  xdotool mousemove $((x0 + px)) $((y0 + py))
  sleep 0.3
  xdotool mousedown 1
  sleep 0.2
  for i in 1 2 3 4 5; do
    xdotool mousemove $((x0 + px + dx * i / 5)) $((y0 + py + dy * i / 5))
    sleep 0.1
  done
  sleep 0.3
  read -r x1 y1 < <(window_place "$run_wid")
  xdotool mouseup 1
  if [ "$x1 $y1" = "$((x0 + dx)) $((y0 + dy))" ]; then
    pass "$name.drag_moves_exactly (from $x0,$y0 by $dx,$dy)"
  else
    fail "$name.drag_moves_exactly" "from $x0,$y0 by $dx,$dy, the window is at $x1,$y1"
  fi
  # A change of the screen's size puts the character at the top left corner. (Xvfb's
  # RandR changes the screen's size and then complains of its one output.)
  read -r x1 y1 < <(window_place "$run_wid")
  xrandr --fb 800x600 >/dev/null 2>&1
  for _ in $(seq 50); do
    [ "$(window_place "$run_wid")" = "0 0" ] && break
    sleep 0.1
  done
  read -r x2 y2 < <(window_place "$run_wid")
  xrandr --fb 1024x768 >/dev/null 2>&1
  if [ "$(xdpyinfo | awk '/dimensions:/ {print $2}')" != 1024x768 ]; then
    fail "$name.display_change_moves_to_corner" "the screen's size was not restored"
  elif [ "$x1 $y1" = "0 0" ] || [ "$x2 $y2" != "0 0" ]; then
    fail "$name.display_change_moves_to_corner" "from $x1,$y1 to $x2,$y2, expected 0,0"
  else
    pass "$name.display_change_moves_to_corner (from $x1,$y1)"
  fi
  interrupt_case "$name" "$run_pid"
}

for dir in "$root"/examples/*/; do
  name=$(basename "$dir")
  [ -f "$dir/$name.gif" ] && standing_cases "$name"
done

# --- A Linux player file run as a program: it plays its own end ----------------------------
if [ ! -x "$work/standing" ]; then
  fail own_file.executable "the packer left the Linux player file without the executable bit"
elif start_shown own_file "$work/standing" alone; then
  pass own_file.plays_its_own_end
  interrupt_case own_file "$run_pid"
fi

# --- A Windows player file -----------------------------------------------------------------
if [ -n "$windows_player" ]; then
  cp "$windows_player" "$work/zephlet.exe"
else
  # What the Linux player reads of a Windows player file is its end: a few bytes of a
  # program stand in for the Windows player.
  printf 'MZ\220\000\003\000\000\000' >"$work/zephlet.exe"
fi
pack "$work/zephlet.exe" "$work/standing.ini" "$work/walker.gif" "$work/windows.exe"
if start_shown windows_file "$work/windows.exe"; then
  watch_cases windows_file "$work/windows.exe" 2
  interrupt_case windows_file "$run_pid"
fi
