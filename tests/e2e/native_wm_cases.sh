# Sourced by native_e2e.sh: the Linux player under other window managers, each on a private
# Xvfb display of its own (1024 x 768). Uses its variables and functions (work, out, zephlet,
# pack, wait_form, frame_of, window_place, window_size, started_pids, pass, fail).
#   wm.WM.placed_bare       a still character asked for the centre is at the centre, and its
#                           window manager's frame (if any) is exactly the window: floating,
#                           no title bar, no border
#   wm.WM.walks             the walker stands on the bottom of the work area and walks right
#   wm.i3.walks_on_bar      under i3 (no _NET_WORKAREA) with its bar at the bottom: the walker
#                           walks on top of the bar, whose place comes from its strut
#   wm.none.walks_among_busy_windows
#                           no window manager, so no _NET_WORKAREA: beside 5000 idle windows
#                           of another program, one of them mapped or unmapped 20 times a
#                           second, the walker still walks 600 px within 60 s (alone it
#                           takes about 15 s; each change costs the player a reading of the
#                           window that changed, not of all of them)
# WM is i3 and xfwm4.

wm_display_start() {
  local n
  n=$((500 + RANDOM % 400))
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  wm_xvfb=$!
  started_pids+=("$wm_xvfb")
  wm_display=":$n"
  for _ in $(seq 50); do DISPLAY=$wm_display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY=$wm_display xdpyinfo >/dev/null 2>&1
}

# Starts window manager WM on a new display; false when it did not claim the screen in 10 s.
wm_start() {
  local wm=$1
  wm_display_start || return 1
  case $wm in
  i3)
    cat >"$work/i3.config" <<'CONFIG'
# i3 config file (v4)
font pango:monospace 8
bar {
  position bottom
  status_command true
}
CONFIG
    DISPLAY=$wm_display i3 -c "$work/i3.config" >"$out/wm-i3.log" 2>&1 &
    ;;
  xfwm4) DISPLAY=$wm_display xfwm4 --compositor=off >"$out/wm-xfwm4.log" 2>&1 & ;;
  esac
  wm_pid=$!
  started_pids+=("$wm_pid")
  for _ in $(seq 100); do
    DISPLAY=$wm_display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && return 0
    sleep 0.1
  done
  return 1
}

wm_stop() {
  kill "$wm_pid" "$wm_xvfb" 2>/dev/null
  wait "$wm_pid" "$wm_xvfb" 2>/dev/null
}

# Starts `zephlet FILE` on the window manager's display: sets wm_run_pid and wm_run_wid.
wm_run() {
  local name=$1 file=$2
  mkdir -p "$work/$name-tmp"
  DISPLAY=$wm_display xdotool mousemove 0 0
  DISPLAY=$wm_display TMPDIR=$work/$name-tmp "$zephlet" "$file" >"$out/$name.log" 2>&1 &
  wm_run_pid=$!
  started_pids+=("$wm_run_pid")
  wm_run_wid=$(DISPLAY=$wm_display wait_form "$wm_run_pid")
}

wm_end_run() {
  kill -INT "$wm_run_pid" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$wm_run_pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$wm_run_pid" 2>/dev/null
  wait "$wm_run_pid" 2>/dev/null
}

# The bottom of the work area: _NET_WORKAREA's, else the top of the lowest bottom strut.
wm_area_bottom() {
  local area strut
  area=$(DISPLAY=$wm_display xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p')
  if [ -n "$area" ]; then
    read -r _ y _ h _ <<<"${area//,/ }"
    echo $((y + h))
    return
  fi
  strut=768
  for w in $(DISPLAY=$wm_display xwininfo -root -tree | awk '/^ +0x/ {print $1}'); do
    s=$(DISPLAY=$wm_display xprop -id "$w" _NET_WM_STRUT_PARTIAL 2>/dev/null | sed -n 's/.*= //p')
    [ -n "$s" ] || continue
    read -r _ _ _ b _ <<<"${s//,/ }"
    [ $((768 - b)) -lt "$strut" ] && strut=$((768 - b))
  done
  echo "$strut"
}

wm_cases() {
  local wm=$1 c x y w h fx fy fw fh x0 y0 x1 y1 bottom
  if ! wm_start "$wm"; then
    fail "wm.$wm.started" "the window manager did not start (log: $out/wm-$wm.log)"
    wm_stop
    return
  fi
  # A still character at the centre.
  c=wm.$wm.placed_bare
  wm_run "wm-$wm-centre" "$work/wm-centre"
  if [ -z "$wm_run_wid" ]; then
    fail $c "no window within 60 s (log: $out/wm-$wm-centre.log)"
  else
    local frame place
    frame=$(DISPLAY=$wm_display frame_of "$wm_run_wid")
    for _ in $(seq 50); do
      read -r x y < <(DISPLAY=$wm_display window_place "$wm_run_wid")
      read -r w h < <(DISPLAY=$wm_display window_size "$wm_run_wid")
      read -r fx fy < <(DISPLAY=$wm_display window_place "$frame")
      read -r fw fh < <(DISPLAY=$wm_display window_size "$frame")
      place="window $w x $h at ($x, $y), frame $fw x $fh at ($fx, $fy)"
      [ "$x" = $(((1024 - w) / 2)) ] && [ "$y" = $(((768 - h) / 2)) ] &&
        [ "$fx $fy $fw $fh" = "$x $y $w $h" ] && break
      sleep 0.1
    done
    if [ "$x" = $(((1024 - w) / 2)) ] && [ "$y" = $(((768 - h) / 2)) ] &&
      [ "$fx $fy $fw $fh" = "$x $y $w $h" ]; then
      pass "$c ($place)"
    else
      DISPLAY=$wm_display import -window root "$out/wm-$wm-centre.png" 2>/dev/null
      fail $c "$place, expected the window alone at the centre (screen: $out/wm-$wm-centre.png)"
    fi
  fi
  wm_end_run
  # The walker.
  c=wm.$wm.walks
  [ "$wm" = i3 ] && c=wm.i3.walks_on_bar
  wm_run "wm-$wm-walker" "$work/walker"
  if [ -z "$wm_run_wid" ]; then
    fail $c "no window within 60 s (log: $out/wm-$wm-walker.log)"
  else
    bottom=$(wm_area_bottom)
    read -r w h < <(DISPLAY=$wm_display window_size "$wm_run_wid")
    for _ in $(seq 50); do
      read -r x0 y0 < <(DISPLAY=$wm_display window_place "$wm_run_wid")
      [ "$y0" = $((bottom - h)) ] && break
      sleep 0.1
    done
    sleep 1
    read -r x1 y1 < <(DISPLAY=$wm_display window_place "$wm_run_wid")
    if [ "$bottom" -ge 768 ] && [ "$wm" = i3 ]; then
      fail $c "no bar with a strut found at the bottom"
    elif [ "$y0" != $((bottom - h)) ] || [ "$y1" != "$y0" ]; then
      fail $c "at y $y0 then $y1, expected $((bottom - h)) (work area bottom $bottom)"
    elif [ "$x1" -le "$x0" ]; then
      fail $c "x went from $x0 to $x1 in a second"
    else
      pass "$c (on y $y0 above $bottom, x $x0 to $x1 in a second)"
    fi
  fi
  wm_end_run
  wm_stop
}

sed 's/^Mode=.*/Mode=None/; s/^StartPosition=.*/StartPosition=Center/' \
  "$root/examples/walker/character.ini" >"$work/wm-centre.ini"
pack "$zephlet" "$work/wm-centre.ini" "$work/walker.gif" "$work/wm-centre"
for wm in i3 xfwm4; do
  if command -v "$wm" >/dev/null; then
    wm_cases "$wm"
  else
    fail "wm.$wm.started" "$wm is not installed (scripts/install-deps.sh installs it)"
  fi
done

# No window manager, and another program's windows coming and going.
wm_busy_case() {
  local c=wm.none.walks_among_busy_windows helper=$work/struts_windows idle x0 x1 progress=0
  if ! gcc -O2 -o "$helper" "$root/bench/desktop/struts_windows.c" -lX11 \
    >"$out/struts_windows.log" 2>&1; then
    fail $c "the windows program did not compile (log: $out/struts_windows.log)"
    return
  fi
  wm_pid=
  if ! wm_display_start; then
    fail $c "no X display"
    wm_stop
    return
  fi
  DISPLAY=$wm_display "$helper" idle 5000 20 >"$work/struts_windows.out" 2>&1 &
  idle=$!
  started_pids+=("$idle")
  for _ in $(seq 600); do grep -qs ready "$work/struts_windows.out" && break; sleep 0.1; done
  wm_run wm-none-busy "$work/walker"
  if ! grep -qs ready "$work/struts_windows.out"; then
    fail $c "the 5000 windows were not made within 60 s"
  elif [ -z "$wm_run_wid" ]; then
    fail $c "no window within 60 s (log: $out/wm-none-busy.log)"
  else
    # Forward steps only: the walker wraps round at the right edge.
    read -r x0 _ < <(DISPLAY=$wm_display window_place "$wm_run_wid")
    for _ in $(seq 300); do
      sleep 0.2
      read -r x1 _ < <(DISPLAY=$wm_display window_place "$wm_run_wid")
      [ -n "$x1" ] && [ -n "$x0" ] && [ "$x1" -gt "$x0" ] && progress=$((progress + x1 - x0))
      x0=$x1
      [ "$progress" -ge 600 ] && break
    done
    if [ "$progress" -ge 600 ]; then
      pass "$c ($progress px)"
    else
      fail $c "walked $progress px in 60 s, expected 600 (log: $out/wm-none-busy.log)"
    fi
  fi
  wm_end_run
  kill "$idle" 2>/dev/null
  wait "$idle" 2>/dev/null
  wm_stop
}
wm_busy_case
