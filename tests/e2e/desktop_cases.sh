# Sourced by run_e2e.sh last: the cases that need a real desktop (real_desktop.sh): display
# modes that can be switched, a window manager and a sound server. Uses its variables
# (work, out, packer, player, WINE_BIN) and pass, fail; from window_cases.sh charwin,
# start_player, program_windows and window_place; from menu_cases.sh menu_settings,
# open_menu, select_item, wait_window_gone and wait_ended.
#   desk.wave_effect_plays_at_start     PlayBegin: the wave effect is heard (recorded from
#                                       the sound server) when the character first shows
#   desk.wave_effect_plays_on_enter     PlayMoveover: 12 entries 1.5 s apart and the start
#                                       sound are 13 plays that reach winmm, each heard at
#                                       its time
#   desk.screen_area_switches_and_restores
#                                       "800 x 600" switches the screen to 800 x 600 and the
#                                       character to (0, 0); "Restore last setting" switches
#                                       back to 1024 x 768
#   desk.first_right_click_opens_menu   the first right click on a new character opens its
#                                       menu (one click, no second try)
#   desk.stays_above_activated_window   a window that the user activates over the character
#                                       stays below it
#   desk.standing_pair_does_not_restack two standing animated characters on one spot make
#                                       no change to the stacking order while they stand
#
# Music is not tested: Wine finds no MIDI device here, and no music starts without one.

desk_cases=(wave_effect_plays_at_start wave_effect_plays_on_enter first_right_click_opens_menu
  screen_area_switches_and_restores stays_above_activated_window standing_pair_does_not_restack)

# Ends a player by its menu's access key for Exit, or else by a signal.
desk_end_player() {
  local pid=$1 wid=$2 name=$3
  if [ -n "$wid" ] && open_menu "$wid" "$name"; then xdotool key x; fi
  wait_ended "$pid" || kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# desk_pack CASE EXE SETTINGS GIF [PACKER OPTIONS]: packs a player file and sets menu_px
# and menu_py to a point inside the character; fails CASE when the packer fails.
desk_pack() {
  local c=$1 exe=$2 settings=$3 gif=$4 log="$out/${2##*/}-pack.log"
  shift 4
  if ! "$packer" --player "$player" --settings "$settings" --gif "$gif" "$@" \
    --output "$exe" 2>"$log"; then
    fail "$c" "the packer failed: $(head -c 300 "$log")"
    return 1
  fi
  read -r menu_px menu_py _ < <("${charwin[@]}" point "$exe")
}

# The time now on the clock of the recording desk_record_start began last.
desk_now() { awk -v t="$(date +%s.%N)" -v z="$DESK_RECORD_T0" 'BEGIN {printf "%.3f", t - z}'; }

# The start sound and 12 entries 1.5 s apart, with winmm's trace in the player's log.
# What is ours is asserted exactly: each of the 13 plays reaches winmm as one
# sndPlaySoundA of the image in memory (SND_ASYNC | SND_NODEFAULT | SND_MEMORY). What the
# recording must show is less than on Linux, for what Wine 8 loses by itself (see
# tests/e2e/README.md, "Sound under Wine"):
# - winepulse hands the server a play's samples only as the server asks for them, but
#   counts them played by its own clock, and winmm closes the stream at that count. A
#   server that renders in long blocks (no client asking for a low latency) asks for
#   nothing more before the stream is gone, and most plays are never heard. So this
#   recording asks for 50 ms, which makes the server ask in time.
# - On a busy machine Wine's stream runs dry for a moment: a play comes in pieces with
#   gaps, and may last longer than the sound. So each play need only be heard, in any
#   pieces, within 0.8 s of its event; how many are whole is reported, not asserted.
desk_sound_cases() {
  local exe="$work/desk-sound.exe" name=desk-sound.exe events=() before x y i asked opened
  /usr/bin/python3 "$here/sound_fixtures.py" tone "$work/desk-effect.wav" 0.55 440 0.05
  # menu_settings with the hover sound switched on too.
  menu_settings 1 | sed 's/^PlayBegin=1/PlayMoveover=1\r\nPlayBegin=1/' >"$work/desk-sound.ini"
  if ! desk_pack desk.wave_effect_plays_at_start "$exe" "$work/desk-sound.ini" \
    "$root/examples/cactus/cactus.gif" --sound "$work/desk-effect.wav"; then
    fail desk.wave_effect_plays_on_enter "the packer failed"
    return
  fi
  desk_record_start "$out/desk-sound.wav" 50
  WINEDEBUG=trace+winmm start_player "$exe" desk-sound
  # The start sound plays when the window shows: its time is known to within 1 s.
  events=("$(desk_now):1.0")
  if [ -z "$run_wid" ]; then
    desk_record_stop
    kill "$run_pid" 2>/dev/null
    wait "$run_pid" 2>/dev/null
    fail desk.wave_effect_plays_at_start "the window was not shown within 60 s"
    fail desk.wave_effect_plays_on_enter "the window was not shown within 60 s"
    return
  fi
  read -r x y < <(window_place "$run_wid")
  sleep 1.5
  # Each entry from outside, at another point than the last: Wine makes no move of an
  # entry at the point where it last saw the pointer, since it does not see the pointer
  # over the bare root window.
  for i in $(seq 12); do
    before=$(desk_now)
    xdotool mousemove $((x + menu_px + i % 3 - 1)) $((y + menu_py + i % 3 - 1))
    events+=("$(awk -v a="$before" -v b="$(desk_now)" 'BEGIN {printf "%.3f:%.3f", (a + b) / 2, (b - a) / 2}')")
    sleep 0.3
    xdotool mousemove 0 0
    sleep 1.2
  done
  sleep 1
  desk_record_stop
  # Counted before the player ends: the right click that opens its menu is an entry too.
  asked=$(grep -c 'MULTIMEDIA_PlaySound .*fdwSound=00000007' "$out/desk-sound.log")
  opened=$(grep -c 'trace:winmm:waveOutOpen (' "$out/desk-sound.log")
  desk_end_player "$run_pid" "$run_wid" "$name"
  /usr/bin/python3 "$here/sound_fixtures.py" heard "$out/desk-sound.wav" 0.8 "${events[@]}" \
    >"$out/desk-sound.txt"
  /usr/bin/python3 "$here/sound_fixtures.py" plays "$out/desk-sound.wav" 0.55 "${events[@]}" |
    tail -n 1 >>"$out/desk-sound.txt"
  local summary
  summary="$asked plays to winmm, $opened started by it; $(grep 'events heard,' "$out/desk-sound.txt");"
  summary="$summary $(grep 'heard whole' "$out/desk-sound.txt" | cut -d, -f1)"
  if grep -q '^event 1 at .*: sound at' "$out/desk-sound.txt"; then
    pass "desk.wave_effect_plays_at_start ($(grep -m 1 '^event 1 ' "$out/desk-sound.txt" | sed 's/^[^:]*: //'))"
  else
    fail desk.wave_effect_plays_at_start "not heard when the window showed ($out/desk-sound.txt)"
  fi
  if [ "$asked" -ne 13 ]; then
    fail desk.wave_effect_plays_on_enter "$asked plays of 13 reached winmm ($out/desk-sound.log)"
  elif grep -q 'nothing within' "$out/desk-sound.txt"; then
    fail desk.wave_effect_plays_on_enter "$summary ($out/desk-sound.txt)"
  else
    pass "desk.wave_effect_plays_on_enter ($summary)"
  fi
}

# One right click on the new character WID of program NAME, nothing before it: its menu
# opens. (Under a window manager, a message box that a test failed to close keeps the
# character disabled: every later click seems lost. Here nothing came before.)
desk_first_click_case() {
  local wid=$1 name=$2 c=desk.first_right_click_opens_menu before x y menu=""
  before=$(program_windows "$name" | sort)
  read -r x y < <(window_place "$wid")
  xdotool mousemove $((x + menu_px)) $((y + menu_py))
  sleep 0.2
  xdotool click 3
  for _ in $(seq 50); do
    menu=$(comm -13 <(echo "$before") <(program_windows "$name" | sort) | head -n 1)
    [ -n "$menu" ] && break
    sleep 0.1
  done
  if [ -z "$menu" ]; then
    fail $c "no menu within 5 s of the first right click"
  else
    xdotool key Escape
    wait_window_gone "$menu"
    pass "$c"
  fi
}

desk_screen_area_case() {
  local exe=$work/menu-cactus-desk.exe name=menu-cactus-desk.exe c=desk.screen_area_switches_and_restores
  local size place back
  menu_settings 0 >"$work/desk-menu.ini"
  desk_pack $c "$exe" "$work/desk-menu.ini" "$root/examples/cactus/cactus.gif" || return
  start_player "$exe" desk-screen-area
  [ -n "$run_wid" ] && desk_first_click_case "$run_wid" "$name"
  if [ -z "$run_wid" ]; then
    fail desk.first_right_click_opens_menu "the window was not shown within 60 s"
    fail $c "the window was not shown within 60 s"
  elif ! open_menu "$run_wid" "$name"; then
    fail $c "no menu opened"
  else
    # The submenu opens with Right, its first item ("640 x 480") selected.
    select_item "Screen Area" Right Down Return
    size=$(desk_wait_screen_size 800x600)
    place=$(wait_place "$run_wid" "0 0")
    if [ "$size" != 800x600 ]; then
      fail $c "the screen is $size after \"800 x 600\", expected 800x600"
    elif [ "$place" != "0 0" ]; then
      fail $c "the screen switched to 800x600, but the character is at ($place), expected (0 0)"
    elif ! open_menu "$run_wid" "$name"; then
      fail $c "switched to 800x600; then no menu opened"
    else
      # Up from the submenu's first item goes round to its last, "Restore last setting".
      select_item "Screen Area" Right Up Return
      back=$(desk_wait_screen_size 1024x768)
      if [ "$back" != 1024x768 ]; then
        fail $c "switched to 800x600 and the character to (0 0); after \"Restore last setting\" the screen is $back"
      else
        pass "$c (800x600 with the character at (0 0), then 1024x768 again)"
      fi
    fi
  fi
  [ "$(desk_screen_size)" = 1024x768 ] || xrandr -s 1024x768
  desk_end_player "$run_pid" "$run_wid" "$name"
}

desk_stays_above_case() {
  local exe=$work/desk-above.exe name=desk-above.exe c=desk.stays_above_activated_window
  local cover cover_pid x y top_char top_cover char_place cover_place state fault places=""
  menu_settings 0 >"$work/desk-above.ini"
  desk_pack $c "$exe" "$work/desk-above.ini" "$root/examples/cactus/cactus.gif" || return
  start_player "$exe" desk-above
  if [ -z "$run_wid" ]; then
    fail $c "the window was not shown within 60 s"
    kill "$run_pid" 2>/dev/null
    return
  fi
  read -r x y < <(window_place "$run_wid")
  desk_cover_open "$x" "$y"
  cover=$desk_cover cover_pid=$desk_cover_pid
  if [ -z "$cover" ]; then
    fail $c "the covering window (xmessage) did not show"
  else
    # Twice: as the character first shows (an override-redirect window), and after a drag,
    # once Wine has handed it to the window manager.
    fault=""
    for state in shown dragged; do
      if [ $state = dragged ]; then
        drag $((x + menu_px)) $((y + menu_py)) 20 10
        wait_place "$run_wid" "$((x + 20)) $((y + 10))" >/dev/null
        xdotool mousemove 0 0
      fi
      desk_activate "$cover"
      top_char=$(desk_top_level "$run_wid")
      top_cover=$(desk_top_level "$cover")
      char_place=$(desk_stack_place "$top_char")
      cover_place=$(desk_stack_place "$top_cover")
      if ! desk_is_active "$cover"; then
        fault="$state: the covering window could not be activated"
      elif [ -z "$char_place" ] || [ -z "$cover_place" ]; then
        fault="$state: not found among the root's children: the character ($top_char) or the cover ($top_cover)"
      elif [ "$char_place" -gt "$cover_place" ]; then
        import -window root "$out/desk-above-$state.png" 2>/dev/null
        fault="$state: the activated window is above the character: places $cover_place and $char_place from the top (screen: $out/desk-above-$state.png)"
      fi
      [ -n "$fault" ] && break
      places="$places $state: $char_place and $cover_place;"
    done
    if [ -n "$fault" ]; then
      fail $c "$fault"
    else
      pass "$c (places from the top of the character and the activated window:${places%;})"
    fi
  fi
  kill "$cover_pid" 2>/dev/null
  wait "$cover_pid" 2>/dev/null
  desk_end_player "$run_pid" "$run_wid" "$name"
}

desk_restack_case() {
  local c=desk.standing_pair_does_not_restack exe=$work/desk-pair.exe name=desk-pair.exe
  local first_pid first_wid count
  sed 's/^Mode=.*/Mode=None/; s/^StartPosition=.*/StartPosition=Center/; s/^Hint=.*//' \
    "$root/examples/walker/character.ini" >"$work/desk-pair.ini"
  desk_pack $c "$exe" "$work/desk-pair.ini" "$root/examples/walker/walker.gif" || return
  start_player "$exe" desk-pair-1
  first_pid=$run_pid
  first_wid=$run_wid
  "$WINE_BIN" "$exe" >"$out/desk-pair-2.log" 2>&1 &
  run_pid=$!
  for _ in $(seq 300); do
    run_wid=$(program_windows "$name" | grep -vx "$first_wid" | head -n 1)
    [ -n "$run_wid" ] && break
    sleep 0.2
  done
  if [ -z "$first_wid" ] || [ -z "$run_wid" ]; then
    fail $c "the two windows were not shown within 60 s"
  elif [ "$(window_place "$first_wid")" != "$(window_place "$run_wid")" ]; then
    fail $c "the two characters are not on one spot: $(window_place "$first_wid") and $(window_place "$run_wid")"
  else
    count=$(desk_restack_count 3)
    if [ "$count" = 0 ]; then
      pass "$c (no restack in 3 s)"
    else
      fail $c "$count changes of the stacking order in 3 s (a ConfigureNotify with another sibling below, or a CirculateNotify)"
    fi
  fi
  # On one spot a click reaches the upper one only: both end by a signal.
  kill "$run_pid" "$first_pid" 2>/dev/null
  wait "$run_pid" "$first_pid" 2>/dev/null
}

# Wine's processes of the Xvfb display end first: the same prefix goes on on the desktop.
"${WINE_BIN%/*}/wineserver" -k >/dev/null 2>&1
"${WINE_BIN%/*}/wineserver" -w >/dev/null 2>&1
stop_display
if ! real_desktop_start "$work/desktop" 2>"$out/desktop-start.log"; then
  for c in "${desk_cases[@]}"; do
    fail "desk.$c" "the real desktop did not start: $(tr '\n' ' ' <"$out/desktop-start.log")"
  done
else
  desk_sound_cases
  desk_screen_area_case
  desk_stays_above_case
  desk_restack_case
  "${WINE_BIN%/*}/wineserver" -k >/dev/null 2>&1
  real_desktop_stop
fi
