# Sourced by native_e2e.sh after native_stacking_cases.sh: the Linux player steps aside for
# a full-screen window of another program under openbox. Uses its variables and functions
# (work, out, root, pack, start_native, window_place, pass, fail), the walker's GIF and
# player file ($work/walker.gif, $work/walker) and real_desktop.sh's window functions.
#   full_screen.hides_and_shows_in_place
#                          a window activated and made full screen (wmctrl) unmaps a still
#                          character at the centre; out of full screen, it shows again where
#                          it was
#   full_screen.walker_stands_while_hidden
#                          the walker's window stays where it was while hidden, shows again
#                          when the full-screen window closes, and walks on
#   full_screen.follows_the_character_across_monitors
#                          on a real desktop of two monitors side by side, a full-screen
#                          window on the right one leaves a still character on the left one
#                          shown; dragged onto the right monitor it hides; out of full screen,
#                          it shows again on the right monitor; dragged back to the left one,
#                          it stays shown when the window goes full screen again

# shellcheck source=real_desktop.sh
source "$here/real_desktop.sh"

# The character window's map state: IsViewable, IsUnMapped, or empty when it is gone.
fs_map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ {print $NF}'; }

# Waits (up to 15 s) until window WID's map state is STATE.
fs_wait_state() {
  local wid=$1 state=$2
  for _ in $(seq 150); do
    [ "$(fs_map_state "$wid")" = "$state" ] && return 0
    sleep 0.1
  done
  return 1
}

# Opens a window of another program (xmessage), activates it and makes it full screen;
# sets fs_cover and fs_cover_pid. False when it did not show or become active.
fs_cover_full_screen() {
  desk_cover_open 400 300
  fs_cover=$desk_cover fs_cover_pid=$desk_cover_pid
  [ -n "$fs_cover" ] || return 1
  desk_activate "$fs_cover" || return 1
  wmctrl -i -r "$(printf '0x%x' "$fs_cover")" -b add,fullscreen
}

fs_end() {
  kill "$fs_cover_pid" 2>/dev/null
  wait "$fs_cover_pid" 2>/dev/null
  kill -INT "$run_pid" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
}

full_screen_still_case() {
  local c=full_screen.hides_and_shows_in_place before hidden after
  start_native full-screen-still "$work/full-screen-still"
  if [ -z "$run_wid" ]; then
    fail $c "no window within 60 s (log: $out/full-screen-still.log)"
    kill -INT "$run_pid" 2>/dev/null
    return
  fi
  before=$(window_place "$run_wid")
  if ! fs_cover_full_screen; then
    fail $c "the full-screen window (xmessage) did not show or become active"
  elif ! fs_wait_state "$run_wid" IsUnMapped; then
    import -window root "$out/full-screen-still.png" 2>/dev/null
    fail $c "still $(fs_map_state "$run_wid") 15 s after the window went full screen (screen: $out/full-screen-still.png)"
  else
    hidden=$(window_place "$run_wid")
    wmctrl -i -r "$(printf '0x%x' "$fs_cover")" -b remove,fullscreen
    if ! fs_wait_state "$run_wid" IsViewable; then
      fail $c "still $(fs_map_state "$run_wid") 15 s after the window left full screen"
    else
      after=$(window_place "$run_wid")
      if [ "$after" = "$before" ]; then
        pass "$c (at $before before, while hidden at $hidden, shown again at $after)"
      else
        fail $c "at $before before, shown again at $after"
      fi
    fi
  fi
  fs_end
}

full_screen_walker_case() {
  local c=full_screen.walker_stands_while_hidden hidden later shown moved
  start_native full-screen-walker "$work/walker"
  if [ -z "$run_wid" ]; then
    fail $c "no window within 60 s (log: $out/full-screen-walker.log)"
    kill -INT "$run_pid" 2>/dev/null
    return
  fi
  if ! fs_cover_full_screen; then
    fail $c "the full-screen window (xmessage) did not show or become active"
  elif ! fs_wait_state "$run_wid" IsUnMapped; then
    fail $c "still $(fs_map_state "$run_wid") 15 s after the window went full screen"
  else
    hidden=$(window_place "$run_wid")
    sleep 1.5
    later=$(window_place "$run_wid")
    # Closing the full-screen window brings the character back.
    kill "$fs_cover_pid" 2>/dev/null
    wait "$fs_cover_pid" 2>/dev/null
    if [ "$later" != "$hidden" ]; then
      fail $c "moved from $hidden to $later while hidden"
    elif ! fs_wait_state "$run_wid" IsViewable; then
      fail $c "still $(fs_map_state "$run_wid") 15 s after the full-screen window closed"
    else
      shown=$(window_place "$run_wid")
      for _ in $(seq 50); do
        moved=$(window_place "$run_wid")
        [ "$moved" != "$shown" ] && break
        sleep 0.1
      done
      read -r hx _ <<<"$hidden"
      read -r sx _ <<<"$shown"
      if [ $((sx - hx)) -gt 10 ] || [ $((sx - hx)) -lt 0 ]; then
        fail $c "hidden at $hidden, shown again at $shown"
      elif [ "$moved" = "$shown" ]; then
        fail $c "shown again at $shown, but it did not walk on in 5 s"
      else
        pass "$c (at $hidden for 1.5 s while hidden, shown again at $shown, then $moved)"
      fi
    fi
  fi
  fs_end
}

# The character's centre, "X Y", from its window's place and size.
fs_centre() {
  local x y w h
  read -r x y < <(window_place "$1")
  read -r w h < <(window_size "$1")
  echo $((x + w / 2)) $((y + h / 2))
}

# Drags the character window WID by DX (held at its shape's pixel PX PY) in ten steps, as
# far as it goes: a window that hides on the way stops following.
fs_drag() {
  local wid=$1 px=$2 py=$3 dx=$4 x y i
  read -r x y < <(window_place "$wid")
  xdotool mousemove $((x + px)) $((y + py))
  sleep 0.3
  xdotool mousedown 1
  sleep 0.2
  for i in $(seq 10); do
    xdotool mousemove $((x + px + dx * i / 10)) $((y + py))
    sleep 0.1
  done
  xdotool mouseup 1
}

# Waits (up to 15 s) until window WID's geometry is "W H" at "X Y" (the whole right
# monitor, for the full-screen window).
fs_wait_geometry() {
  local wid=$1 want=$2
  for _ in $(seq 150); do
    [ "$(window_size "$wid") $(window_place "$wid")" = "$want" ] && return 0
    sleep 0.1
  done
  return 1
}

# Two monitors of 800 x 600 side by side (the left one primary) on the dummy Xorg server,
# before the window manager starts.
fs_two_monitors() {
  xrandr --output DUMMY0 --mode 800x600 --primary &&
    xrandr --addmode DUMMY1 800x600 &&
    xrandr --output DUMMY1 --mode 800x600 --right-of DUMMY0 &&
    [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ]
}

full_screen_monitors_case() {
  local c=full_screen.follows_the_character_across_monitors px py cx cy wid dropped shown back
  start_native full-screen-monitors "$work/full-screen-still"
  if [ -z "$run_wid" ]; then
    fail $c "no window within 60 s (log: $out/full-screen-monitors.log)"
    kill -INT "$run_pid" 2>/dev/null
    return
  fi
  wid=$run_wid
  read -r px py _ < <("${charwin[@]}" point "$work/full-screen-still")
  read -r cx cy < <(fs_centre "$wid")
  desk_cover_open 1200 300
  fs_cover=$desk_cover fs_cover_pid=$desk_cover_pid
  if [ "$cx" -ge 800 ]; then
    fail $c "the character's centre $cx,$cy is not on the left monitor"
  elif [ -z "$fs_cover" ] || ! desk_activate "$fs_cover"; then
    fail $c "the full-screen window (xmessage) did not show or become active"
  elif ! wmctrl -i -r "$(printf '0x%x' "$fs_cover")" -b add,fullscreen ||
    ! fs_wait_geometry "$fs_cover" "800 600 800 0"; then
    fail $c "xmessage did not fill the right monitor: $(window_size "$fs_cover") at $(window_place "$fs_cover")"
  elif sleep 1 && [ "$(fs_map_state "$wid")" != IsViewable ]; then
    fail $c "$(fs_map_state "$wid") at $cx,$cy on the left monitor while the right one is full screen"
  else
    fs_drag "$wid" "$px" "$py" 600
    if ! fs_wait_state "$wid" IsUnMapped; then
      import -window root "$out/full-screen-monitors.png" 2>/dev/null
      fail $c "still $(fs_map_state "$wid") 15 s after the drag onto the full-screen monitor, centre at $(fs_centre "$wid") (screen: $out/full-screen-monitors.png)"
    else
      dropped=$(fs_centre "$wid")
      wmctrl -i -r "$(printf '0x%x' "$fs_cover")" -b remove,fullscreen
      if ! fs_wait_state "$wid" IsViewable; then
        fail $c "hidden at centre $dropped, still $(fs_map_state "$wid") 15 s after the window left full screen"
      elif shown=$(fs_centre "$wid") && [ "${shown%% *}" -lt 800 ]; then
        # Shown where it was, or nudged by the window manager wholly onto that monitor:
        # mapped again across the monitors' border, openbox keeps it on one.
        fail $c "hidden at centre $dropped, shown again at centre $shown, off the right monitor"
      else
        fs_drag "$wid" "$px" "$py" -600
        back=$(fs_centre "$wid")
        desk_activate "$fs_cover"
        wmctrl -i -r "$(printf '0x%x' "$fs_cover")" -b add,fullscreen
        if [ "${back%% *}" -ge 800 ]; then
          fail $c "dragged back from centre $dropped, its centre $back is not on the left monitor"
        elif ! fs_wait_geometry "$fs_cover" "800 600 800 0"; then
          fail $c "xmessage did not fill the right monitor again"
        elif sleep 1 && [ "$(fs_map_state "$wid")" != IsViewable ]; then
          fail $c "$(fs_map_state "$wid") at centre $back, dragged back to the left monitor"
        else
          pass "$c (shown at centre $cx,$cy; hidden at $dropped; shown at $shown out of full screen; shown at $back under full screen again)"
        fi
      fi
    fi
  fi
  fs_end
}

sed 's/^Mode=.*/Mode=None/; s/^StartPosition=.*/StartPosition=Center/' \
  "$root/examples/walker/character.ini" >"$work/full-screen-still.ini"
pack "$zephlet" "$work/full-screen-still.ini" "$work/walker.gif" "$work/full-screen-still"
full_screen_still_case
full_screen_walker_case

# The monitors' case runs on a real desktop of its own, then the private display comes back.
fs_display=$DISPLAY
DESK_DIR=$work/fs-desk
mkdir -p "$DESK_DIR"
if ! desk_start_xorg || ! fs_two_monitors || ! desk_start_wm; then
  fail full_screen.follows_the_character_across_monitors \
    "no real desktop of two monitors (logs: $DESK_DIR; monitors: $(xrandr --listmonitors 2>&1 | head -n 1))"
else
  full_screen_monitors_case
fi
real_desktop_stop
export DISPLAY=$fs_display
