# Sourced by native_e2e.sh after native_cases.sh: the popup menu of the Linux player, on a
# still character without a hint (whose balloon would be one more window of the program).
# Uses its variables and functions (work, out, zephlet, packer, charwin, start_native,
# window_place, pass, fail).
#   menu.about_in_trace        right click, "About...": the box's JSON line in the
#                              ZEPHLET_TRACE=1 trace; Return answers it
#   menu.clone_shows_two       "Clone": a second process shows the same character
#   menu.exit_by_access_key    "E&xit" by its access key x: the player ends, status 0,
#                              no temporary file left

# The shown windows of process PID (the character, and its menu or message box when open).
windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }

# Opens the character's menu with a right click on its shape; false when no menu showed.
# The first click on a new window under a window manager can be lost: up to three tries.
open_menu() {
  local pid=$1 wid=$2 x y
  for _ in 1 2 3; do
    read -r x y < <(window_place "$wid")
    xdotool mousemove $((x + menu_px)) $((y + menu_py))
    sleep 0.2
    xdotool click 3
    for _ in $(seq 30); do
      [ "$(windows_of "$pid")" -gt 1 ] && return 0
      sleep 0.1
    done
  done
  return 1
}

# Waits up to 10 s for process PID, a child of this shell, to end; sets end_status to
# its exit status, or to "running".
wait_end() {
  local pid=$1
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    end_status=running
  else
    wait "$pid"
    end_status=$?
  fi
}

grep -v '^Hint=' "$work/standing.ini" >"$work/menu.ini"
"$packer" --player "$zephlet" --settings "$work/menu.ini" --gif "$work/walker.gif" \
  --output "$work/menu" 2>"$out/menu-pack.log"
read -r menu_px menu_py _ < <("${charwin[@]}" point "$work/menu")
export ZEPHLET_TRACE=1
start_native menu "$work/menu"
unset ZEPHLET_TRACE
if [ -z "$run_wid" ]; then
  fail menu.shown "no window within 60 s (log: $out/menu.log)"
  kill -INT "$run_pid" 2>/dev/null
else
  menu_pid=$run_pid
  menu_wid=$run_wid

  # About: the first item. Its line, exactly, then Return answers the box.
  about='{"message_box": {"caption": "Zephlet", "flags": "0x50000", "text": "This file was created by Zephlet Builder V1.1\r\r'
  if ! open_menu "$menu_pid" "$menu_wid"; then
    fail menu.about_in_trace "no menu after three right clicks"
  else
    xdotool key Down Return
    for _ in $(seq 100); do grep -qF "$about" "$out/menu.log" && break; sleep 0.1; done
    if ! grep -qF "$about" "$out/menu.log"; then
      fail menu.about_in_trace "no About line in the trace (log: $out/menu.log)"
    else
      # The box takes the keyboard when it shows: Return answers its OK button.
      for _ in $(seq 50); do [ "$(windows_of "$menu_pid")" -gt 1 ] && break; sleep 0.1; done
      xdotool key Return
      for _ in $(seq 50); do [ "$(windows_of "$menu_pid")" -eq 1 ] && break; sleep 0.1; done
      if [ "$(windows_of "$menu_pid")" -eq 1 ]; then
        pass menu.about_in_trace
      else
        fail menu.about_in_trace "the box did not close on Return"
        xdotool search --onlyvisible --pid "$menu_pid" --name . | tail -n 1 | xargs -r xdotool windowclose
      fi
    fi
  fi

  # Clone: About, Screen Area, Screen Saver, then Clone (the disabled Wallpaper is skipped).
  clone_pid=
  if ! open_menu "$menu_pid" "$menu_wid"; then
    fail menu.clone_shows_two "no menu after three right clicks"
  else
    xdotool key Down Down Down Down Return
    for _ in $(seq 300); do
      clone_pid=$(pgrep -n -f -- " $work/menu\$")
      [ -n "$clone_pid" ] && [ "$clone_pid" != "$menu_pid" ] && [ "$(windows_of "$clone_pid")" -ge 1 ] && break
      clone_pid=
      sleep 0.1
    done
    if [ -n "$clone_pid" ]; then
      started_pids+=("$clone_pid")
      pass "menu.clone_shows_two (process $clone_pid)"
    else
      fail menu.clone_shows_two "no second character within 30 s"
    fi
  fi
  # The copy shares the temporary folder; it is ended first, as a user would end it.
  if [ -n "$clone_pid" ]; then
    kill -TERM "$clone_pid"
    for _ in $(seq 100); do kill -0 "$clone_pid" 2>/dev/null || break; sleep 0.1; done
  fi

  # Exit by its access key.
  if ! open_menu "$menu_pid" "$menu_wid"; then
    fail menu.exit_by_access_key "no menu after three right clicks"
    kill -INT "$menu_pid"
  else
    xdotool key x
    wait_end "$menu_pid"
    left=$(ls -A "$work/menu-tmp")
    if [ "$end_status" != 0 ]; then
      fail menu.exit_by_access_key "exit status $end_status (log: $out/menu.log)"
      kill -KILL "$menu_pid" 2>/dev/null
    elif [ -n "$left" ]; then
      fail menu.exit_by_access_key "left temporary files: $left"
    else
      pass menu.exit_by_access_key
    fi
  fi
fi
