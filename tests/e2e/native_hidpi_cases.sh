# Sourced by native_e2e.sh: the Linux player on a desktop of scale 2 (GDK_SCALE=2, as a
# 200 % desktop's settings give it) on a private 2048 x 1536 Xvfb display with openbox.
# Uses its variables and functions (work, out, zephlet, gifinfo, charwin, pack, wait_form,
# frame_of, window_place, window_size, started_pids, pass, fail).
#   hidpi.centre_shows_blocks   a still 96 x 64 character is a 192 x 128 window at the
#                               centre; every capture of it is a composed frame with each
#                               pixel a 2 x 2 block, the root colour around it
#   hidpi.walker_on_work_area   the walker's window rests on the bottom of the work area

hidpi_cases() {
  local n c x y w h res shape bottom x0 y0 x1 y1 area
  n=$((500 + RANDOM % 400))
  Xvfb ":$n" -screen 0 2048x1536x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  local xvfb=$!
  started_pids+=("$xvfb")
  local display=":$n"
  for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY=$display openbox >/dev/null 2>&1 &
  local wm=$!
  started_pids+=("$wm")
  for _ in $(seq 50); do
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
  done
  convert -size 2048x1536 "xc:$root_colour" -type TrueColor "PNG24:$work/hidpi-root.png"
  DISPLAY=$display display -window root "$work/hidpi-root.png" >/dev/null 2>&1 &
  started_pids+=("$!")
  sleep 1

  # A still character of 96 x 64, two frames of hard edges and single pixels.
  convert -size 96x64 xc:none -fill '#c02020' -draw 'rectangle 10,8 60,40' \
    -fill '#2040e0' -draw 'point 70,50' -draw 'point 72,50' -draw 'circle 80,20 88,20' \
    \( -size 96x64 xc:none -fill '#20a040' -draw 'rectangle 20,12 70,50' \
    -fill '#f0e000' -draw 'point 5,5' -draw 'point 7,6' \) \
    -set delay 40 -dispose background -loop 0 "$work/hidpi.gif"
  sed 's/^Mode=.*/Mode=None/; s/^StartPosition=.*/StartPosition=Center/' \
    "$root/examples/walker/character.ini" >"$work/hidpi.ini"
  pack "$zephlet" "$work/hidpi.ini" "$work/hidpi.gif" "$work/hidpi"
  c=hidpi.centre_shows_blocks
  mkdir -p "$work/hidpi-tmp" "$work/hidpi-frames"
  DISPLAY=$display xdotool mousemove 0 0
  DISPLAY=$display GDK_SCALE=2 TMPDIR=$work/hidpi-tmp "$zephlet" "$work/hidpi" >"$out/hidpi.log" 2>&1 &
  local pid=$!
  started_pids+=("$pid")
  local wid
  wid=$(DISPLAY=$display wait_form "$pid")
  if [ -z "$wid" ]; then
    fail $c "no window within 60 s (log: $out/hidpi.log)"
  else
    "$gifinfo" --frames "$work/hidpi-frames" "$work/hidpi.gif" >"$out/hidpi-gifinfo.log" 2>&1
    sleep 1
    read -r x y < <(DISPLAY=$display window_place "$wid")
    read -r w h < <(DISPLAY=$display window_size "$wid")
    res=$(DISPLAY=$display timeout 120 "${charwin[@]}" watch "$(DISPLAY=$display frame_of "$wid")" \
      "$work/hidpi" "$work/hidpi-frames" "$root_colour" 4 "$out/hidpi-watch" scale=2 2>&1)
    echo "$res" >"$out/hidpi-watch.txt"
    shape=$(sed -n 's/^RESULT shape //p' <<<"$res")
    if [ "$w $h" != "192 128" ] || [ "$x $y" != "928 704" ]; then
      fail $c "window $w x $h at ($x, $y), expected 192 x 128 at (928, 704)"
    else
      case $shape in
      ok*) pass "$c (${shape#ok })" ;;
      *) fail $c "${shape#fail } $(tail -n 2 <<<"$res" | tr '\n' ' ')" ;;
      esac
    fi
  fi
  kill -INT "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null

  c=hidpi.walker_on_work_area
  mkdir -p "$work/hidpi-walker-tmp"
  DISPLAY=$display GDK_SCALE=2 TMPDIR=$work/hidpi-walker-tmp "$zephlet" "$work/walker" \
    >"$out/hidpi-walker.log" 2>&1 &
  pid=$!
  started_pids+=("$pid")
  wid=$(DISPLAY=$display wait_form "$pid")
  if [ -z "$wid" ]; then
    fail $c "no window within 60 s (log: $out/hidpi-walker.log)"
  else
    area=$(DISPLAY=$display xprop -root _NET_WORKAREA | sed -n 's/.*= //p')
    read -r _ y _ h _ <<<"${area//,/ }"
    bottom=$((y + h))
    read -r w h < <(DISPLAY=$display window_size "$wid")
    sleep 0.5
    read -r x0 y0 < <(DISPLAY=$display window_place "$wid")
    sleep 1
    read -r x1 y1 < <(DISPLAY=$display window_place "$wid")
    if [ "$y0" != $((bottom - h)) ] || [ "$y1" != "$y0" ]; then
      fail $c "at y $y0 then $y1, expected $((bottom - h)) (work area bottom $bottom, window $w x $h)"
    elif [ "$x1" -le "$x0" ]; then
      fail $c "x went from $x0 to $x1 in a second"
    else
      pass "$c (window $w x $h on y $y0, x $x0 to $x1 in a second)"
    fi
  fi
  kill -INT "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  kill "$wm" "$xvfb" 2>/dev/null
}

hidpi_cases
