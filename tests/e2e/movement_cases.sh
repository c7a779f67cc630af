# Sourced by run_e2e.sh after the window cases: the movement of the examples as they are.
# Uses its variables (work, out, packer, player, WINE_BIN) and pass, fail; and from
# window_cases.sh charwin, start_player and window_place.
#   walker.walks_on_the_work_area   "Hor" at Speed 25: stands on the bottom of the work area
#                                   (Wine without a taskbar: the whole 1024 x 768 screen)
#                                   and walks right, never faster than its 40 pixels per
#                                   second (a busy machine may give it fewer steps)
#   walker.stands_while_held        the left button held on it: it does not walk; released,
#                                   it walks on
#   cpu.standing_character_idles    a "None" character's player uses almost no processor
#                                   time; the walker's use is reported beside it

# Processor time of a process in seconds (user and system, all its threads).
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print ($12 + $13) / hz }' "/proc/$1/stat" 2>/dev/null
}
now() { date +%s.%N; }

stop_player() {
  kill "$run_pid" 2>/dev/null
  wait "$run_pid" 2>/dev/null
}

# Percent of one core that process `pid` uses over `seconds`.
cpu_percent() {
  local pid=$1 seconds=$2 c0 c1 t0 t1
  c0=$(cpu_seconds "$pid")
  t0=$(now)
  sleep "$seconds"
  c1=$(cpu_seconds "$pid")
  t1=$(now)
  awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.1f", 100 * (c1 - c0) / (t1 - t0) }'
}

walker_dir=$root/examples/walker
walker_cpu=""
if ! "$packer" --player "$player" --settings "$walker_dir/character.ini" \
  --gif "$walker_dir/walker.gif" --output "$work/walker-moving.exe" 2>"$out/walker-moving-pack.log"; then
  fail walker.walks_on_the_work_area "the packer failed: $(head -c 300 "$out/walker-moving-pack.log")"
else
  start_player "$work/walker-moving.exe" walker-moving
  if [ -z "$run_wid" ]; then
    fail walker.walks_on_the_work_area "the window was not shown within 60 s"
  else
    sleep 1
    read -r x0 y0 < <(window_place "$run_wid")
    t0=$(now)
    sleep 3
    read -r x1 y1 < <(window_place "$run_wid")
    t1=$(now)
    speed=$(awk -v a="$x0" -v b="$x1" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.1f", (b - a) / (t1 - t0) }')
    height=$(xwininfo -id "$run_wid" | awk '/Height:/ {print $2}')
    if [ "$y0" != $((768 - height)) ] || [ "$y1" != "$y0" ]; then
      fail walker.walks_on_the_work_area "its top went from $y0 to $y1, expected $((768 - height)) (the bottom of the work area less its height $height)"
    elif awk -v s="$speed" 'BEGIN { exit !(s > 0 && s <= 42) }'; then
      pass "walker.walks_on_the_work_area (from $x0 to $x1 at $y0: $speed pixels per second)"
    else
      fail walker.walks_on_the_work_area "walked from $x0 to $x1 at $speed pixels per second, expected a walk to the right at 40 at most"
    fi

    walker_cpu=$(cpu_percent "$run_pid" 5)

    # Hold the left button on a pixel of the character: the first press on a window that
    # Wine has not activated yet can be lost, so a press that did not hold it is retried.
    read -r px py _ < <("${charwin[@]}" point "$work/walker-moving.exe")
    held=""
    for try in 1 2; do
      read -r hx hy < <(window_place "$run_wid")
      xdotool mousemove $((hx + px)) $((hy + py))
      sleep 0.2
      xdotool mousedown 1
      sleep 0.5
      read -r a _ < <(window_place "$run_wid")
      sleep 1.5
      read -r b _ < <(window_place "$run_wid")
      if [ "$a" = "$b" ]; then
        held=$a
        break
      fi
      xdotool mouseup 1
      sleep 0.3
    done
    if [ -z "$held" ]; then
      fail walker.stands_while_held "it walked on while the left button was held on it (tries: 2)"
    else
      xdotool mouseup 1
      xdotool mousemove 0 0
      sleep 1.5
      read -r c _ < <(window_place "$run_wid")
      if [ "$c" -gt "$held" ]; then
        pass "walker.stands_while_held (stood at $held for 1.5 s; released, walked on to $c)"
      else
        fail walker.stands_while_held "released, it did not walk on: still at $c"
      fi
    fi
  fi
  stop_player
fi

cactus_dir=$root/examples/cactus
if "$packer" --player "$player" --settings "$cactus_dir/character.ini" \
  --gif "$cactus_dir/cactus.gif" --output "$work/cactus-standing.exe" 2>"$out/cactus-standing-pack.log"; then
  start_player "$work/cactus-standing.exe" cactus-standing
  if [ -z "$run_wid" ]; then
    fail cpu.standing_character_idles "the window was not shown within 60 s"
  else
    sleep 1
    standing_cpu=$(cpu_percent "$run_pid" 5)
    if awk -v c="$standing_cpu" 'BEGIN { exit !(c < 3) }'; then
      pass "cpu.standing_character_idles (standing: $standing_cpu% of one core; the walker: ${walker_cpu:-?}%)"
    else
      fail cpu.standing_character_idles "the standing character's player used $standing_cpu% of one core (the walker: ${walker_cpu:-?}%)"
    fi
  fi
  stop_player
else
  fail cpu.standing_character_idles "the packer failed: $(head -c 300 "$out/cactus-standing-pack.log")"
fi
