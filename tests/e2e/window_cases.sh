# Sourced by run_e2e.sh: the cases of the character window. Uses its variables (work,
# out, packer, gifinfo, player, WINE_BIN, WINEPREFIX) and its pass, fail and leftovers.
#
# Each character is packed, run on the private display whose root window is painted one
# colour, and checked by these cases, each its own line:
#   NAME.shows_composed_frames  every capture of the window's rectangle is a composed
#                               frame on that frame's region and the root colour elsewhere
#                               (captures in the middle of a frame change aside: every
#                               frame must be seen exactly)
#   NAME.animates               the frames follow each other in order (a still one: frame 0)
#   NAME.tool_window            an override-redirect window, the program's only one shown;
#                               once managed, above the others and kept off the taskbar
#   NAME.drag_moves_exactly     a drag by (dx, dy) with the left button moves it by (dx, dy)
#   NAME.menu_exit_ends_cleanly right click, Up, Return: the program ends, no temporary files

# shellcheck source=window_helpers.sh
source "$here/window_helpers.sh"

# character_cases NAME EXE: the five cases for a packed player file.
character_cases() {
  local name=$1 exe=$2 kind='' frames="$work/$1-frames" wid pid n seconds
  local before_tmp windows override states px py inside x0 y0 x1 y1 dx dy want got menu i
  mkdir -p "$frames"
  if ! "$gifinfo" --frames "$frames" "$work/$name.gif" >"$out/$name-gifinfo.log" 2>&1; then
    fail "$name.shows_composed_frames" "zephlet-gifinfo cannot compose the GIF: $(head -c 300 "$out/$name-gifinfo.log")"
    return
  fi
  n=$(find "$frames" -name 'frame-*.bmp' | wc -l)
  # One frame: a still character, whose every capture must be that frame.
  [ "$n" -eq 1 ] && kind=still
  # Two passes of the animation at 100 ms a frame, and at least two seconds.
  seconds=$(((n * 2 + 9) / 10 + 1))
  [ "$seconds" -lt 2 ] && seconds=2
  [ "$seconds" -gt 10 ] && seconds=10
  before_tmp=$(leftovers | sort)
  start_player "$exe" "$name"
  pid=$run_pid
  wid=$run_wid
  if [ -z "$wid" ]; then
    import -window root "$out/$name-never-shown.png" 2>/dev/null
    for c in shows_composed_frames animates tool_window drag_moves_exactly menu_exit_ends_cleanly; do
      fail "$name.$c" "the window was not shown within 60 s (screen: $out/$name-never-shown.png, log: $out/$name.log)"
    done
    kill "$pid" 2>/dev/null
    return
  fi
  # What the window is like when it first shows, before anything touches it.
  override=$(xwininfo -id "$wid" 2>/dev/null | grep -c 'Override Redirect State: yes')
  windows=$(program_windows "${exe##*/}" | tr '\n' ' ')
  paint_root || echo "note: the root window did not take the colour $root_colour" >&2

  watch_window "$name" "$wid" "$exe" "$frames" "$seconds" shown "$kind"
  report "$name.shows_composed_frames" "$shape_result"
  report "$name.animates" "$anim_result"
  import -window root "$out/$name-shown.png" 2>/dev/null

  # The drag: grip a pixel inside the region of as many frames as can be.
  read -r px py inside < <("${charwin[@]}" point "$exe")
  read -r x0 y0 < <(window_place "$wid")
  dx=37 dy=23
  [ $((x0 + dx + 200)) -gt 1024 ] && dx=-37
  [ $((y0 + dy + 200)) -gt 768 ] && dy=-23
  want="$((x0 + dx)) $((y0 + dy))"
  drag $((x0 + px)) $((y0 + py)) "$dx" "$dy"
  got=$(wait_place "$wid" "$want")
  local retried=""
  if [ "$got" = "$x0 $y0" ]; then
    # The first press on a window Wine has not activated yet can be lost: try once more.
    retried=", after a second try"
    drag $((x0 + px)) $((y0 + py)) "$dx" "$dy"
    got=$(wait_place "$wid" "$want")
  fi
  sleep 0.3
  got=$(window_place "$wid")
  if [ "$got" != "$want" ]; then
    import -window root "$out/$name-dragged.png" 2>/dev/null
    fail "$name.drag_moves_exactly" "dragged from ($x0 $y0) by ($dx $dy) at window point ($px $py), the window is at ($got), expected ($want) (screen: $out/$name-dragged.png)"
  else
    xdotool mousemove 0 0
    paint_root
    watch_window "$name" "$wid" "$exe" "$frames" "$seconds" dragged "$kind"
    if [ "${shape_result%% *}" != ok ]; then
      fail "$name.drag_moves_exactly" "moved by ($dx $dy), but at the new place: ${shape_result#fail }"
    else
      pass "$name.drag_moves_exactly (from $x0,$y0 by $dx,$dy$retried)"
    fi
  fi

  # The kind of window: override-redirect when first shown and the program's only one;
  # after the press Wine manages it, and then it is above the others and off the taskbar.
  states=$(xprop -id "$wid" _NET_WM_STATE 2>/dev/null)
  if [ "$override" != 1 ]; then
    fail "$name.tool_window" "when first shown the window was not override-redirect"
  elif [ "$windows" != "$wid " ]; then
    fail "$name.tool_window" "the program's shown top-level windows were: $windows (the character: $wid)"
  elif ! xwininfo -id "$wid" | grep -q 'Override Redirect State: yes' &&
    ! { grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$states" && grep -q _NET_WM_STATE_ABOVE <<<"$states"; }; then
    fail "$name.tool_window" "managed after the press, but not kept off the taskbar and above: $states"
  else
    pass "$name.tool_window (override-redirect, the only window shown; then ${states#*= })"
  fi

  # Exit through the menu: right click, Up selects the last item, Exit; Return.
  read -r x1 y1 < <(window_place "$wid")
  menu=""
  for i in 1 2; do
    xdotool mousemove $((x1 + px)) $((y1 + py))
    sleep 0.3
    xdotool click 3
    for _ in $(seq 30); do
      menu=$(program_windows "${exe##*/}" | grep -vx "$wid" | head -n 1)
      [ -n "$menu" ] && break
      sleep 0.1
    done
    [ -n "$menu" ] && break
  done
  if [ -z "$menu" ]; then
    import -window root "$out/$name-no-menu.png" 2>/dev/null
    fail "$name.menu_exit_ends_cleanly" "no popup menu appeared after two right clicks (screen: $out/$name-no-menu.png)"
  else
    import -window root "$out/$name-menu.png" 2>/dev/null
    xdotool key Up
    sleep 0.2
    xdotool key Return
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      import -window root "$out/$name-not-ended.png" 2>/dev/null
      fail "$name.menu_exit_ends_cleanly" "still running 10 s after Up, Return in the menu (screen: $out/$name-not-ended.png)"
    elif [ "$(leftovers | sort)" != "$before_tmp" ]; then
      fail "$name.menu_exit_ends_cleanly" "left temporary files: $(comm -13 <(echo "$before_tmp") <(leftovers | sort) | tr '\n' ' ')"
    else
      pass "$name.menu_exit_ends_cleanly"
    fi
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# Every example character, packed with the regions the packer computes from its GIF. It
# stands still here ("None"), so that the drag's offset and the captures are exact; the
# movement cases run the examples as they are.
for dir in "$root"/examples/*/; do
  name=$(basename "$dir")
  [ -f "$dir/$name.gif" ] || continue
  cp "$dir/$name.gif" "$work/$name.gif"
  sed 's/^Mode=.*/Mode=None/' "$dir/character.ini" >"$work/$name-standing.ini"
  if ! "$packer" --player "$player" --settings "$work/$name-standing.ini" --gif "$work/$name.gif" \
    --output "$work/$name.exe" 2>"$out/$name-pack.log"; then
    fail "$name.pack" "the packer failed: $(head -c 300 "$out/$name-pack.log")"
    continue
  fi
  character_cases "$name" "$work/$name.exe"
done

# Hostile regions, as the player's own character (no check runs): 16,000 + 16,000 bars
# reaching to 32,000 on a 64 x 64 frame, cut to a small grid; and on a 600 x 600 frame a
# grid of 300 + 300 bars, 90,300 boxes, more than a frame may have (made by hand: the
# packer refuses it), which is not built, so the whole frame shows. Each is shown within
# 20 s with the X server grown by at most 64 MB (1 to 1.5 s and 0 to 1 MB measured).
#   region_grid_64.shown, region_budget_600.shown
region_grid=(/usr/bin/python3 "$here/region_grid.py")
printf '[Move]\r\nMode=None\r\nStartPosition=Top Left\r\n' >"$work/region_grid.ini"
"${region_grid[@]}" grid 64 64 16000 "$work/grid64.gif" "$work/grid64.rgn"
"${region_grid[@]}" grid 600 600 300 "$work/grid600.gif" "$work/grid600.rgn"
"${region_grid[@]}" grid 600 600 1 "$work/grid600.gif" "$work/bar.rgn"
"$packer" --player "$player" --settings "$work/region_grid.ini" --gif "$work/grid64.gif" \
  --regions "$work/grid64.rgn" --output "$work/region_grid_64.exe" 2>"$out/region_grid_64-pack.log"
"$packer" --player "$player" --settings "$work/region_grid.ini" --gif "$work/grid600.gif" \
  --regions "$work/bar.rgn" --output "$work/bar600.exe" 2>"$out/region_budget_600-pack.log"
"${region_grid[@]}" swap "$work/bar600.exe" "$work/grid600.rgn" "$work/region_budget_600.exe"
for name in region_grid_64 region_budget_600; do
  x_before=$(awk '/^VmRSS:/ { print $2 }' "/proc/$XVFB_PID/status" 2>/dev/null)
  started=$(date +%s%N)
  xdotool mousemove 0 0
  "$WINE_BIN" "$work/$name.exe" >"$out/$name.log" 2>&1 &
  run_pid=$!
  run_wid=$(timeout 20 xdotool search --sync --onlyvisible --classname "^$name.exe\$" 2>/dev/null | head -n 1)
  took=$((($(date +%s%N) - started) / 1000000))
  x_after=$(awk '/^VmRSS:/ { print $2 }' "/proc/$XVFB_PID/status" 2>/dev/null)
  grew=$(((${x_after:-0} - ${x_before:-0}) / 1024))
  if [ -z "$run_wid" ]; then
    fail "$name.shown" "no window within 20 s (log: $out/$name.log)"
  elif [ -n "$XVFB_PID" ] && [ "$grew" -gt 64 ]; then
    fail "$name.shown" "shown after $took ms, but the X server grew by $grew MB"
  else
    pass "$name.shown (after $took ms, the X server grew by $grew MB)"
  fi
  kill "$run_pid" 2>/dev/null
  wait "$run_pid" 2>/dev/null
  "${WINE_BIN%/*}/wineserver" -k >/dev/null 2>&1
done
