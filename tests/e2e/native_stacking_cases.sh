# Sourced by native_e2e.sh after native_menu_cases.sh: the Linux player's place in the
# stacking order under openbox. Uses its variables and functions (work, out, start_native,
# frame_of, window_place, pass, fail), the menu cases' still character ($work/menu) and
# real_desktop.sh's window functions (on this runner's own desktop).
#   stacking.stays_above_activated_window
#                              a window that the user activates over the character
#                              stays below it

# shellcheck source=real_desktop.sh
source "$here/real_desktop.sh"

stacking_case() {
  local c=stacking.stays_above_activated_window cover cover_pid x y char_place cover_place
  start_native stacking "$work/menu"
  if [ -z "$run_wid" ]; then
    fail $c "no window within 60 s (log: $out/stacking.log)"
    kill -INT "$run_pid" 2>/dev/null
    return
  fi
  read -r x y < <(window_place "$run_wid")
  desk_cover_open "$x" "$y"
  cover=$desk_cover cover_pid=$desk_cover_pid
  if [ -z "$cover" ]; then
    fail $c "the covering window (xmessage) did not show"
  else
    desk_activate "$cover"
    # Bounded wait until the window manager has restacked.
    for _ in $(seq 20); do
      char_place=$(desk_stack_place "$(frame_of "$run_wid")")
      cover_place=$(desk_stack_place "$(frame_of "$(printf '0x%x' "$cover")")")
      [ -n "$char_place" ] && [ -n "$cover_place" ] && [ "$char_place" -lt "$cover_place" ] && break
      sleep 0.1
    done
    if ! desk_is_active "$cover"; then
      fail $c "the covering window did not become active"
    elif [ -n "$char_place" ] && [ -n "$cover_place" ] && [ "$char_place" -lt "$cover_place" ]; then
      pass "$c (character at $char_place from the top, the active window at $cover_place)"
    else
      fail $c "the character is at ${char_place:-?} from the top, the active window at ${cover_place:-?}"
    fi
  fi
  kill "$cover_pid" 2>/dev/null
  wait "$cover_pid" 2>/dev/null
  kill -INT "$run_pid" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
}

stacking_case
