# Sourced by run_e2e.sh after the movement cases: the popup menu's commands, chosen with
# the mouse and the keyboard as a user does, and a sound effect where Wine has no sound
# device. Uses its variables (work, out, packer, player, WINE_BIN, WINEPREFIX) and pass,
# fail, leftovers; and from window_cases.sh charwin, start_player, program_windows and
# window_place.
#
# The player lies in a folder whose name has a blank. Its message boxes are read from
# Wine's log (WINEDEBUG trace+msgbox writes one MSGBOX_OnInit line with each box's text).
#   menu.about_shows_its_text           "About..." shows the builder's text
#   menu.run_on_startup_writes_value    checking it writes "zep" + the file name, holding
#                                       the full path in quotes, under the current user's
#                                       Run key
#   menu.save_to_desktop_copies         the player file is copied into the desktop folder,
#                                       and a message says so
#   menu.screen_area_without_the_mode   "800 x 600" in "Screen Area" on a display that has
#                                       1024 x 768 only (Xvfb) says so and changes nothing
#   menu.clone_starts_second_player     a second process shows a second character
#   menu.exit_access_key_ends_cleanly   "x" in the menu ends each player (the clone too),
#                                       and no temporary file is left
#   menu.run_on_startup_checked_at_next_start
#                                       at the next start the menu differs from the first
#                                       start's only by a mark left of that item;
#                                       unchecking it deletes the value
#   menu.run_on_startup_bare_value_recognised
#                                       a bare path, as earlier players wrote it, makes the
#                                       item start checked too
#   sound.wave_effect_without_device    a wave effect with PlayBegin on: the player starts
#                                       and shows no message

menu_dir="$work/menu cases"
menu_name=menu-cactus.exe
menu_exe="$menu_dir/$menu_name"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
run_value="zep$menu_name"
menu_debug=-all,trace+msgbox
# The captions of the menu's visible items, top to bottom (no Url, no Email: Homepage,
# Email author and their separator are hidden). The arrow keys skip separators only.
menu_items=("About..." "Screen Area" "Screen Saver" "Wallpaper" "Clone" "Background Music"
  "Stand still" "Run on startup" "Save to desktop" "E&xit")
about_text='This file was created by Zephlet Builder V1.1'
saved_text='This program has been copied onto your Desktop.'
no_mode_text="Your Screen dones't support this Resolution."

# A still character without a hint, whose balloon would be one more window of the program.
menu_settings() {
  printf '[Sound]\r\nOtherSnd=%s\r\nSndLength=300\r\nPlayBegin=%s\r\nBGMusic=0\r\n' "$1" "$1"
  printf '[Move]\r\nMode=None\r\nStartPosition=Center\r\n[Menu]\r\nUrl=\r\nEmail=\r\n'
}

# Right-clicks the character in window WID of program NAME (default: the menu cases'
# player) and waits (bounded) for a new window of the program: sets menu_wid, empty when
# none opened. The first click after a message box closes can be lost, so it clicks up
# to three times.
open_menu() {
  local wid=$1 name=${2:-$menu_name} before x y
  menu_wid=""
  before=$(program_windows "$name" | sort)
  for _ in 1 2 3; do
    read -r x y < <(window_place "$wid")
    [ -n "$x" ] || return 1
    xdotool mousemove $((x + menu_px)) $((y + menu_py))
    sleep 0.2
    xdotool click 3
    for _ in $(seq 30); do
      menu_wid=$(comm -13 <(echo "$before") <(program_windows "$name" | sort) | head -n 1)
      [ -n "$menu_wid" ] && return 0
      sleep 0.1
    done
  done
  return 1
}

# Waits (bounded) until window WID is no longer viewable.
wait_window_gone() {
  for _ in $(seq 100); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  return 1
}

# Selects CAPTION in a freshly opened menu with the arrow keys, then presses the other
# keys given: Down from nothing selects the first item, Up from nothing the last.
select_item() {
  local i n=${#menu_items[@]} keys=()
  for i in "${!menu_items[@]}"; do [ "${menu_items[$i]}" = "$1" ] && break; done
  if [ "$i" -lt $((n / 2)) ]; then
    for _ in $(seq $((i + 1))); do keys+=(Down); done
  else
    for _ in $(seq $((n - i))); do keys+=(Up); done
  fi
  shift
  xdotool key --delay 100 "${keys[@]}" "$@"
}

# Opens the menu of window WID and chooses CAPTION with the arrow keys and Return.
choose_item() {
  open_menu "$1" || return 1
  select_item "$2" Return
  wait_window_gone "$menu_wid"
}

# Waits (bounded) until LOG holds N message boxes; prints the last one's line.
wait_message() {
  local log=$1 n=$2
  for _ in $(seq 150); do
    [ "$(grep -c MSGBOX_OnInit "$log")" -ge "$n" ] && break
    sleep 0.1
  done
  grep MSGBOX_OnInit "$log" | sed -n "${n}p"
}

# Answers the program's message box (its window besides the KNOWN ones) with Return;
# fails when none is found or it stays.
answer_message() {
  local known=$1 box=""
  for _ in $(seq 50); do
    box=$(comm -13 <(echo "$known" | sort) <(program_windows "$menu_name" | sort) | head -n 1)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || return 1
  for _ in 1 2; do
    xdotool windowfocus "$box" key Return
    wait_window_gone "$box" && return 0
  done
  return 1
}

# The data of the Run value of this player, as reg.exe lists it; empty when there is none.
read_run_value() {
  "$WINE_BIN" reg query "$run_key" /v "$run_value" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$run_value *REG_[A-Z_]*    //p"
}

# Waits (bounded) until the Run value's data is TEXT; prints it at the end.
wait_run_value() {
  local got
  for _ in $(seq 20); do
    got=$(read_run_value)
    [ "$got" = "$1" ] && break
    sleep 0.5
  done
  echo "$got"
}

# Waits (bounded) until process PID has ended.
wait_ended() {
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}


mkdir -p "$menu_dir"
menu_settings 0 >"$work/menu.ini"
if ! "$packer" --player "$player" --settings "$work/menu.ini" --gif "$root/examples/cactus/cactus.gif" \
  --output "$menu_exe" 2>"$out/menu-pack.log"; then
  fail menu.pack "the packer failed: $(head -c 300 "$out/menu-pack.log")"
else
  read -r menu_px menu_py _ < <("${charwin[@]}" point "$menu_exe")
  menu_path=$("$WINE_BIN" winepath -w "$menu_exe" 2>/dev/null | tr -d '\r')
  "$WINE_BIN" reg delete "$run_key" /v "$run_value" /f >/dev/null 2>&1
  # Where there is no desktop folder of the X session, Wine links the user's desktop folder
  # to the home folder: the copy would land there. A folder of its own keeps it in the prefix.
  desktop="$WINEPREFIX/drive_c/users/$(id -un)/Desktop"
  [ -L "$desktop" ] && rm -f "$desktop"
  mkdir -p "$desktop"
  rm -f "$desktop/$menu_name"
  before_tmp=$(leftovers | sort)

  # The first start: the menu as it is, About, Run on startup, Save to desktop, Screen
  # Area, Clone, and Exit for both players.
  WINEDEBUG=$menu_debug start_player "$menu_exe" menu-first
  first_pid=$run_pid
  first_wid=$run_wid
  log=$out/menu-first.log
  if [ -z "$first_wid" ]; then
    for c in about_shows_its_text run_on_startup_writes_value save_to_desktop_copies \
      screen_area_without_the_mode clone_starts_second_player exit_access_key_ends_cleanly; do
      fail "menu.$c" "the window was not shown within 60 s (log: $log)"
    done
    kill "$first_pid" 2>/dev/null
  else
    if ! open_menu "$first_wid"; then
      fail menu.about_shows_its_text "no menu opened"
    else
      import -window "$menu_wid" "$out/menu-unchecked.png" 2>/dev/null
      select_item "About..." Return
      line=$(wait_message "$log" 1)
      answered=no
      [ -n "$line" ] && answer_message "$first_wid" && answered=yes
      if [ -z "$line" ]; then
        fail menu.about_shows_its_text "no message box (log: $log)"
      elif ! grep -qF "$about_text" <<<"$line"; then
        fail menu.about_shows_its_text "the message box said: $line"
      elif [ $answered = no ]; then
        fail menu.about_shows_its_text "Return did not close the message box"
      else
        pass "menu.about_shows_its_text ($(cut -c1-70 <<<"${line#*MSGBOX_OnInit }")...)"
      fi
    fi

    if ! choose_item "$first_wid" "Run on startup"; then
      fail menu.run_on_startup_writes_value "no menu opened, or it did not close"
    else
      got=$(wait_run_value "\"$menu_path\"")
      if [ "$got" = "\"$menu_path\"" ]; then
        pass "menu.run_on_startup_writes_value ($run_value = $got)"
      else
        fail menu.run_on_startup_writes_value "the Run value $run_value is '$got', expected '\"$menu_path\"'"
      fi
    fi

    boxes=$(grep -c MSGBOX_OnInit "$log")
    if ! choose_item "$first_wid" "Save to desktop"; then
      fail menu.save_to_desktop_copies "no menu opened, or it did not close"
    else
      line=$(wait_message "$log" $((boxes + 1)))
      answered=no
      [ -n "$line" ] && answer_message "$first_wid" && answered=yes
      if [ -z "$line" ]; then
        fail menu.save_to_desktop_copies "no message box (log: $log)"
      elif ! grep -qF "$saved_text" <<<"$line"; then
        fail menu.save_to_desktop_copies "the message box said: $line"
      elif ! cmp -s "$desktop/$menu_name" "$menu_exe"; then
        fail menu.save_to_desktop_copies "no copy of the player file in $desktop: $(ls "$desktop" | tr '\n' ' ')"
      elif [ $answered = no ]; then
        fail menu.save_to_desktop_copies "Return did not close the message box"
      else
        pass "menu.save_to_desktop_copies (${desktop#"$WINEPREFIX"/}/$menu_name)"
      fi
      rm -f "$desktop/$menu_name"
    fi

    # The submenu opens with Right on its item, its first item selected.
    boxes=$(grep -c MSGBOX_OnInit "$log")
    if ! open_menu "$first_wid"; then
      fail menu.screen_area_without_the_mode "no menu opened"
    else
      select_item "Screen Area" Right Down Return
      line=$(wait_message "$log" $((boxes + 1)))
      answered=no
      [ -n "$line" ] && answer_message "$first_wid" && answered=yes
      size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
      if [ -z "$line" ]; then
        fail menu.screen_area_without_the_mode "no message box (log: $log)"
      elif ! grep -qF "$no_mode_text" <<<"$line"; then
        fail menu.screen_area_without_the_mode "the message box said: $line"
      elif [ "$size" != 1024x768 ]; then
        fail menu.screen_area_without_the_mode "the screen is now $size"
      elif [ $answered = no ]; then
        fail menu.screen_area_without_the_mode "Return did not close the message box"
      else
        pass "menu.screen_area_without_the_mode (${line#*MSGBOX_OnInit })"
      fi
    fi

    characters=("$first_wid")
    clone_wid=""
    clone_owner=""
    if ! choose_item "$first_wid" "Clone"; then
      fail menu.clone_starts_second_player "no menu opened, or it did not close"
    else
      for _ in $(seq 300); do
        clone_wid=$(program_windows "$menu_name" | grep -vx "$first_wid" | head -n 1)
        [ -n "$clone_wid" ] && break
        sleep 0.2
      done
      [ -n "$clone_wid" ] || fail menu.clone_starts_second_player "no second window within 60 s"
    fi
    # (xwininfo and xprop without a window id wait for a click on one.)
    if [ -n "$clone_wid" ]; then
      first_size=$(xwininfo -id "$first_wid" | awk '/Width:|Height:/ {printf "%s ", $2}')
      clone_size=$(xwininfo -id "$clone_wid" | awk '/Width:|Height:/ {printf "%s ", $2}')
      first_owner=$(xprop -id "$first_wid" _NET_WM_PID | awk '{print $NF}')
      clone_owner=$(xprop -id "$clone_wid" _NET_WM_PID | awk '{print $NF}')
      if [ "$clone_size" != "$first_size" ] ||
        ! xwininfo -id "$clone_wid" | grep -q 'Override Redirect State: yes'; then
        fail menu.clone_starts_second_player "the second window is not a character window like the first ($clone_size, the first: $first_size)"
      elif [ "$clone_owner" = "$first_owner" ]; then
        fail menu.clone_starts_second_player "the second window belongs to the first player's process $first_owner"
      else
        pass "menu.clone_starts_second_player (process $clone_owner beside $first_owner, ${clone_size% })"
      fi
      characters+=("$clone_wid")
    fi

    # Exit by its access key, once for each character: the click goes to the one on top.
    exit_fault=""
    for _ in "${characters[@]}"; do
      shown=$(program_windows "$menu_name")
      top=$(head -n 1 <<<"$shown")
      if ! open_menu "$top"; then
        exit_fault="no menu opened"
        break
      fi
      xdotool key x
      for _ in $(seq 100); do
        [ "$(program_windows "$menu_name" | wc -l)" -lt "$(wc -l <<<"$shown")" ] && break
        sleep 0.1
      done
    done
    if [ -z "$exit_fault" ] && ! wait_ended "$first_pid"; then
      exit_fault="the first player still runs 10 s after x in its menu"
    fi
    if [ -z "$exit_fault" ] && [ -n "$clone_owner" ] && ! wait_ended "$clone_owner"; then
      exit_fault="the clone still runs 10 s after x in its menu"
    fi
    if [ -n "$exit_fault" ]; then
      fail menu.exit_access_key_ends_cleanly "$exit_fault"
    elif [ "$(leftovers | sort)" != "$before_tmp" ]; then
      fail menu.exit_access_key_ends_cleanly "left temporary files: $(comm -13 <(echo "$before_tmp") <(leftovers | sort) | tr '\n' ' ')"
    else
      pass "menu.exit_access_key_ends_cleanly (${#characters[@]} players)"
    fi
    kill "$first_pid" 2>/dev/null
    wait "$first_pid" 2>/dev/null
  fi

  # The next start: the item is checked. The pictures of the opened menu differ in the
  # check mark alone: left of the captions, in the row that Up selects for the item.
  if [ "$(read_run_value)" != "" ]; then
    WINEDEBUG=$menu_debug start_player "$menu_exe" menu-next
    case_name=menu.run_on_startup_checked_at_next_start
    if [ -z "$run_wid" ]; then
      fail $case_name "the window was not shown within 60 s"
    elif ! open_menu "$run_wid"; then
      fail $case_name "no menu opened"
    else
      import -window "$menu_wid" "$out/menu-checked.png" 2>/dev/null
      select_item "Run on startup"
      for _ in $(seq 20); do
        import -window "$menu_wid" "$out/menu-checked-selected.png" 2>/dev/null
        [ "$("${charwin[@]}" differ "$out/menu-checked.png" "$out/menu-checked-selected.png" 2>&1 | sed -n 2p)" != none ] && break
        sleep 0.1
      done
      xdotool key Return
      wait_window_gone "$menu_wid"
      { read -r mw mh; read -r cx0 cy0 cx1 cy1; } < <("${charwin[@]}" differ "$out/menu-unchecked.png" "$out/menu-checked.png" 2>&1)
      { read -r _ _; read -r _ ry0 _ ry1; } < <("${charwin[@]}" differ "$out/menu-checked.png" "$out/menu-checked-selected.png" 2>&1)
      left=$(awk -v w="${mw:-0}" 'BEGIN { print int(w / 5) }')
      after=$(wait_run_value "")
      if [ "$cx0" = none ] || [ -z "$cy1" ]; then
        fail $case_name "the menu looks as at the first start (unchecked): $cx0 $cy0"
      elif [ -z "$ry1" ] || [ "$cy0" -lt "$ry0" ] || [ "$cy1" -gt "$ry1" ] || [ "$cx1" -gt "$left" ]; then
        fail $case_name "the menus differ at ($cx0,$cy0)-($cx1,$cy1), not left of the item's row ($ry0-$ry1, x < $left) (pictures: $out/menu-*.png)"
      elif [ -n "$after" ]; then
        fail $case_name "checked; unchecking it left the value '$after'"
      else
        pass "$case_name (mark at ($cx0,$cy0)-($cx1,$cy1) of the ${mw}x${mh} menu, in the item's row $ry0-$ry1; unchecked: the value is gone)"
      fi
    fi
    if [ -n "$run_wid" ] && open_menu "$run_wid"; then xdotool key x; fi
    wait_ended "$run_pid" || kill "$run_pid" 2>/dev/null
    wait "$run_pid" 2>/dev/null
  else
    fail menu.run_on_startup_checked_at_next_start "no Run value was written"
  fi

  # The bare path that earlier players wrote, here by hand: the menu opens as the one
  # with the quoted value does, checked.
  case_name=menu.run_on_startup_bare_value_recognised
  "$WINE_BIN" reg add "$run_key" /v "$run_value" /t REG_SZ /d "$menu_path" /f >/dev/null 2>&1
  if [ "$(read_run_value)" != "$menu_path" ]; then
    fail $case_name "reg add did not write the bare value: '$(read_run_value)'"
  elif [ ! -s "$out/menu-checked.png" ]; then
    fail $case_name "no picture of the checked menu to compare with"
  else
    WINEDEBUG=$menu_debug start_player "$menu_exe" menu-bare
    if [ -z "$run_wid" ]; then
      fail $case_name "the window was not shown within 60 s"
    elif ! open_menu "$run_wid"; then
      fail $case_name "no menu opened"
    else
      import -window "$menu_wid" "$out/menu-bare.png" 2>/dev/null
      xdotool key x
      diff_box=$("${charwin[@]}" differ "$out/menu-checked.png" "$out/menu-bare.png" 2>&1 | sed -n 2p)
      if [ "$diff_box" != none ]; then
        fail $case_name "the menu differs from the checked one at ($diff_box) (pictures: $out/menu-*.png)"
      elif [ "$(read_run_value)" != "$menu_path" ]; then
        fail $case_name "the start changed the value to '$(read_run_value)'"
      else
        pass "$case_name ($run_value = $menu_path: the item starts checked)"
      fi
    fi
    wait_ended "$run_pid" || kill "$run_pid" 2>/dev/null
    wait "$run_pid" 2>/dev/null
  fi
  "$WINE_BIN" reg delete "$run_key" /v "$run_value" /f >/dev/null 2>&1
fi

# A wave effect played at the first appearance, where Wine finds no sound device.
/usr/bin/python3 -c '
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(1); w.setframerate(8000)
    w.writeframes(bytes(128 + int(60 * math.sin(i / 4)) for i in range(2400)))
' "$work/effect.wav"
menu_settings 1 >"$work/sound.ini"
sound_exe="$work/sound-cactus.exe"
if ! "$packer" --player "$player" --settings "$work/sound.ini" --gif "$root/examples/cactus/cactus.gif" \
  --sound "$work/effect.wav" --output "$sound_exe" 2>"$out/sound-pack.log"; then
  fail sound.wave_effect_without_device "the packer failed: $(head -c 300 "$out/sound-pack.log")"
else
  WINEDEBUG=$menu_debug start_player "$sound_exe" sound-begin
  if [ -z "$run_wid" ]; then
    fail sound.wave_effect_without_device "the window was not shown within 60 s (log: $out/sound-begin.log)"
  else
    # The start sound is played at the first frame change after the window shows: a
    # message would come at once; two seconds without one count as none.
    sleep 2
    boxes=$(grep -c MSGBOX_OnInit "$out/sound-begin.log")
    if ! kill -0 "$run_pid" 2>/dev/null; then
      fail sound.wave_effect_without_device "the player ended (log: $out/sound-begin.log)"
    elif [ "$boxes" -ne 0 ]; then
      fail sound.wave_effect_without_device "it showed: $(grep MSGBOX_OnInit "$out/sound-begin.log" | head -n 1)"
    else
      pass "sound.wave_effect_without_device (no message box; $(grep -ciE 'no sound|alsa' "$out/sound-begin.log") lines of Wine's sound warnings)"
    fi
    if open_menu "$run_wid" "${sound_exe##*/}"; then xdotool key x; fi
  fi
  wait_ended "$run_pid" || kill "$run_pid" 2>/dev/null
  wait "$run_pid" 2>/dev/null
fi
