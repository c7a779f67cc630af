# Sourced by native_e2e.sh after native_menu_cases.sh: the "Screen Area" submenu of the
# Linux player on a real desktop (real_desktop.sh: Xorg with the dummy driver and the
# modes 640x480 to 1600x1200, starting at 1024x768), driven by keys. Uses the variables
# and functions of native_e2e.sh and of the cases before (work, out, zephlet, pack,
# charwin, here, start_native, window_place, windows_of, open_menu, wait_end, pass, fail).
#   screen_area.switches_and_restores   "800 x 600" switches the screen to 800x600 and
#                                       the character to (0, 0); "Restore last setting"
#                                       switches back to 1024x768 at the same refresh rate
#   screen_area.larger_asks_twice       "1280 x 960" asks before the switch (Return: Yes),
#                                       switches, asks whether to keep it; Return answers
#                                       the default No and the screen is 1024x768 again

# shellcheck source=real_desktop.sh
source "$here/real_desktop.sh"

# The size and refresh rate of the current mode, "WxH RATE", as xrandr shows it.
area_mode() {
  xrandr --current 2>/dev/null | awk '/\*/ {for (i = 2; i <= NF; i++) if ($i ~ /\*/) {
    sub(/[*+]+$/, "", $i); print $1, $i; exit}}'
}

# Waits (bounded) until the trace of the player PID shows the message box LINE and the box
# shows, then answers it with Return (its default button); false when it did not show.
area_answer() {
  local pid=$1 line=$2 i
  for ((i = 0; i < 150; i++)); do grep -qF "$line" "$out/area.log" && break; sleep 0.1; done
  grep -qF "$line" "$out/area.log" || return 1
  for ((i = 0; i < 100; i++)); do [ "$(windows_of "$pid")" -eq 2 ] && break; sleep 0.1; done
  [ "$(windows_of "$pid")" -eq 2 ] || return 1
  xdotool key Return
}

# Opens the Screen Area submenu (About, then Screen Area: the character has no home page
# and no e-mail) with its first item, "640 x 480", selected, and presses KEYS there.
area_choose() {
  local pid=$1 wid=$2 i
  shift 2
  open_menu "$pid" "$wid" || return 1
  xdotool key Down Down Right
  # The submenu is one more window of the player.
  for ((i = 0; i < 50; i++)); do [ "$(windows_of "$pid")" -ge 3 ] && break; sleep 0.1; done
  xdotool key "$@"
}

area_cases() {
  local c=screen_area.switches_and_restores size place before back question
  grep -v '^Hint=' "$work/standing.ini" >"$work/area.ini"
  pack "$zephlet" "$work/area.ini" "$work/walker.gif" "$work/area"
  read -r menu_px menu_py _ < <("${charwin[@]}" point "$work/area")
  before=$(area_mode)
  export ZEPHLET_TRACE=1
  start_native area "$work/area"
  unset ZEPHLET_TRACE
  if [ -z "$run_wid" ]; then
    fail $c "no window within 60 s (log: $out/area.log)"
    fail screen_area.larger_asks_twice "no window within 60 s (log: $out/area.log)"
    kill -INT "$run_pid" 2>/dev/null
    return
  fi
  local pid=$run_pid wid=$run_wid

  # 800 x 600 is smaller: switched at once; the display change puts the character at (0, 0).
  if [ "$before" != "1024x768 60.00" ]; then
    fail $c "the real desktop starts at '$before', expected '1024x768 60.00'"
  elif ! area_choose "$pid" "$wid" Down Return; then
    fail $c "no menu after three right clicks"
  else
    size=$(desk_wait_screen_size 800x600)
    place=$(wait_place "$wid" "0 0" 100)
    if [ "$size" != 800x600 ]; then
      fail $c "the screen is $size after \"800 x 600\", expected 800x600 (log: $out/area.log)"
    elif [ "$place" != "0 0" ]; then
      fail $c "the screen switched to 800x600, but the character is at ($place), expected (0 0)"
    elif ! area_choose "$pid" "$wid" Down Down Down Down Down Return; then
      fail $c "switched to 800x600 with the character at (0 0); then no menu opened"
    else
      back=$(desk_wait_screen_size 1024x768)
      if [ "$back" != 1024x768 ] || [ "$(area_mode)" != "$before" ]; then
        fail $c "after \"Restore last setting\" the mode is '$(area_mode)', expected '$before'"
      else
        pass "$c (800x600 with the character at (0 0), then $before again)"
      fi
    fi
  fi
  [ "$(desk_screen_size)" = 1024x768 ] || xrandr -s 1024x768

  # 1280 x 960 is larger: a question before the switch and one after it.
  c=screen_area.larger_asks_twice
  question='{"message_box": {"caption": "Zephlet", "flags": "0x50024", "text": "Zephlet will now resize your desktop.'
  local keep='{"message_box": {"caption": "Zephlet", "flags": "0x50123", "text": "You have resized your desktop. Do you want to keep this setting?"}}'
  if ! area_choose "$pid" "$wid" Down Down Down Return; then
    fail $c "no menu after three right clicks"
  elif ! area_answer "$pid" "$question"; then
    fail $c "no warning before the switch (log: $out/area.log)"
  else
    size=$(desk_wait_screen_size 1280x960)
    if [ "$size" != 1280x960 ]; then
      fail $c "the screen is $size after Yes to \"1280 x 960\", expected 1280x960"
    elif ! area_answer "$pid" "$keep"; then
      fail $c "switched to 1280x960, but no keep question (log: $out/area.log)"
    else
      # Return answered the default button, No: the mode from before comes back.
      back=$(desk_wait_screen_size 1024x768)
      if [ "$back" != 1024x768 ]; then
        fail $c "after No to the keep question the screen is $back, expected 1024x768"
      else
        pass "$c (1280x960 after Yes, 1024x768 again after Return on the keep question)"
      fi
    fi
  fi
  [ "$(desk_screen_size)" = 1024x768 ] || xrandr -s 1024x768

  kill -TERM "$pid" 2>/dev/null
  wait_end "$pid"
  [ "$end_status" = running ] && kill -KILL "$pid" 2>/dev/null
}

# The cases run on a real desktop of their own, then the private display comes back.
area_display=$DISPLAY
if ! real_desktop_start "$work/realdesk"; then
  fail screen_area.desktop "the real desktop did not start (logs: $work/realdesk)"
else
  xdotool mousemove 0 0
  area_cases
fi
real_desktop_stop
export DISPLAY=$area_display
unset PULSE_SERVER PULSE_RUNTIME_PATH
