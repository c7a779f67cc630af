# Sourced by native_e2e.sh: a character file cannot reach the rest of the desktop through
# the player's X connection, and every way out leaves no temporary file. Uses its
# variables (work, out, zephlet, packer, gifinfo, charwin) and pass, fail, start_native,
# watch_cases.
#
#   shape_40000.*       a frame region of 40,000 rectangles (a 400 x 200 checkerboard of
#                       single pixels): shown exactly, no X error, and a second program on
#                       the display lives on
#   shape_500000.*      500,000 rectangles (the checkerboard given 12.5 times over): shown
#                       exactly, no X error, the second program lives on
#   region_grid_*       a frame region of 16,000 + 16,000 one-pixel bars reaching to
#                       32,000 (about 256 million boxes as the X server would band it,
#                       uncut): cut to the 64 x 64 frame it is a small grid; as a
#                       character file (the check passes it at once) and as a player
#                       file (no check), the X server grows by at most 64 MB and another
#                       program's round trip (xprop -root) stays under 200 ms
#   region_budget.*     a 600 x 600 frame whose grid of 300 + 300 bars has 90,300 boxes,
#                       more than the 65,536 a frame may have: the packer refuses it, and
#                       `zephlet FILE` refuses it at once naming the frame, as a character
#                       file and as a player file (the Linux player checks its own file
#                       too, before it plays anything of it)
#   sighup.ends_cleanly SIGHUP: the player ends, status 0, no temporary file left
#   x_server_lost.*     the X server goes away: the player ends with a status other than
#                       0 and no temporary file left
#   x_error.*           another program destroys the windows in which the X server holds
#                       the character's shapes: the X error that follows at the next
#                       frame ends the player with a status other than 0 and no
#                       temporary file left

# The checkerboard: opaque where x + y is even, transparent elsewhere.
/usr/bin/python3 - "$work/checker.gif" <<'PY'
import sys
from PIL import Image
w, h = 400, 200
img = Image.new("P", (w, h), 0)
img.putpalette([0, 0, 0, 200, 40, 40] + [0] * 762)
img.putdata([1 if (x + y) % 2 == 0 else 0 for y in range(h) for x in range(w)])
img.save(sys.argv[1], transparency=0)
PY
printf '[Move]\r\nMode=None\r\nStartPosition=Top Left\r\n' >"$work/checker.ini"
for n in 40000 500000; do
  cp "$work/checker.gif" "$work/shape_$n.gif"
done
pack "$zephlet" "$work/checker.ini" "$work/shape_40000.gif" "$work/shape_40000"
# The same region with its rectangles repeated up to 500,000.
/usr/bin/python3 - "$work/shape_40000" "$work/shape_500000.rgn" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
length = struct.unpack_from("<I", data, len(data) - 4)[0]
text = data[len(data) - 4 - length:len(data) - 4].decode("latin-1")
keys = dict(line.split("=", 1) for line in text.replace("\r", "").split("\n") if "=" in line)
end = len(data) - 4 - length - int(keys["GifSize"])
entry = data[end - int(keys["Rgn0"]):end]
count = struct.unpack_from("<i", entry, 8)[0]
assert count == 40000, count
rects = entry[32:]
want = 500000
body = (rects * (want // count + 1))[:16 * want]
header = struct.pack("<8i", 32, 1, want, 16 * want, *struct.unpack_from("<4i", entry, 16))
open(sys.argv[2], "wb").write(header + body)
PY
"$packer" --player "$zephlet" --settings "$work/checker.ini" --gif "$work/shape_500000.gif" \
  --regions "$work/shape_500000.rgn" --output "$work/shape_500000" 2>"$out/shape_500000-pack.log"

# A second program on the display, which a stray request of the player's could reach.
xmessage -geometry +700+400 "a second program" >/dev/null 2>&1 &
bystander=$!
started_pids+=("$bystander")
bystander_wid=$(timeout 30 xdotool search --sync --onlyvisible --classname '^xmessage$' 2>/dev/null | head -n 1)

# shape_case N: the checkerboard character of N rectangles.
shape_case() {
  local name=shape_$1 errors
  if ! start_shown "$name" "$work/$name"; then
    return
  fi
  watch_cases "$name" "$work/$name" 3 still
  sleep 1
  errors=$(grep -c 'X Window System error\|BadDrawable\|BadLength\|BadRequest' "$out/$name.log")
  if ! kill -0 "$run_pid" 2>/dev/null; then
    fail "$name.no_x_error" "the player ended (log: $out/$name.log: $(tail -n 3 "$out/$name.log" | tr '\n' ' '))"
  elif [ "$errors" != 0 ]; then
    fail "$name.no_x_error" "X errors in $out/$name.log"
  else
    pass "$name.no_x_error"
  fi
  if [ -n "$bystander_wid" ] && kill -0 "$bystander" 2>/dev/null &&
    xwininfo -id "$bystander_wid" 2>/dev/null | grep -q 'IsViewable'; then
    pass "$name.second_program_lives"
  else
    fail "$name.second_program_lives" "the second program or its window is gone"
  fi
  kill -INT "$run_pid" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
}
shape_case 40000
shape_case 500000
kill "$bystander" 2>/dev/null

# The grids of bars (region_grid.py says how they are made).
region_grid=(/usr/bin/python3 "$here/region_grid.py")
"${region_grid[@]}" grid 64 64 16000 "$work/grid64.gif" "$work/grid64.rgn"
"${region_grid[@]}" grid 600 600 300 "$work/grid600.gif" "$work/grid600.rgn"
"$packer" --settings "$work/checker.ini" --gif "$work/grid64.gif" --regions "$work/grid64.rgn" \
  --output "$work/region_grid_file.zephlet" 2>"$out/region_grid_file-pack.log"
"$packer" --player "$zephlet" --settings "$work/checker.ini" --gif "$work/grid64.gif" \
  --regions "$work/grid64.rgn" --output "$work/region_grid_player" 2>"$out/region_grid_player-pack.log"

# x_server_kb: the X server's resident memory in kB.
x_server_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$native_xvfb/status"; }
# round_trip_ms: how long another program takes for one request of the X server's.
round_trip_ms() {
  local start end
  start=$(date +%s%N)
  xprop -root >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# grid_case NAME COMMAND...: the player runs COMMAND's character, shown or not, for 3 s
# while the X server's growth and another program's round trips are measured.
grid_case() {
  local name=$1 before peak kb trip slowest=0 trips=() median i
  shift
  before=$(x_server_kb)
  peak=$before
  mkdir -p "$work/$name-tmp"
  TMPDIR=$work/$name-tmp "$@" >"$out/$name.log" 2>&1 &
  run_pid=$!
  started_pids+=("$run_pid")
  for i in $(seq 30); do
    trip=$(round_trip_ms)
    trips+=("$trip")
    [ "$trip" -gt "$slowest" ] && slowest=$trip
    kb=$(x_server_kb)
    [ "$kb" -gt "$peak" ] && peak=$kb
    sleep 0.1
  done
  if [ -z "$(xdotool search --onlyvisible --pid "$run_pid" --name '^Zephlet$' 2>/dev/null)" ]; then
    fail "$name.shown" "no window after 3 s (log: $out/$name.log)"
  else
    pass "$name.shown"
  fi
  if [ $((peak - before)) -le $((64 * 1024)) ]; then
    pass "$name.x_server_small (grew $(((peak - before) / 1024)) MB)"
  else
    fail "$name.x_server_small" "the X server grew by $(((peak - before) / 1024)) MB"
  fi
  # The median of the round trips, so that one slow start of xprop on a busy machine
  # does not decide; the slowest is reported.
  median=$(printf '%s\n' "${trips[@]}" | sort -n | sed -n 15p)
  if [ "$median" -lt 200 ]; then
    pass "$name.others_answered (median ${median} ms, slowest ${slowest} ms)"
  else
    fail "$name.others_answered" "median round trip ${median} ms, slowest ${slowest} ms"
  fi
  kill -INT "$run_pid" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
}
grid_case region_grid_file "$zephlet" "$work/region_grid_file.zephlet"
grid_case region_grid_player "$work/region_grid_player"

# Over the budget: the packer refuses the grid on 600 x 600, so the files are made from one
# with a small region.
if "$packer" --settings "$work/checker.ini" --gif "$work/grid600.gif" --regions "$work/grid600.rgn" \
  --output "$work/region_budget_packed.zephlet" 2>"$out/region_budget-pack.log"; then
  fail region_budget.packer_refuses "packed (log: $out/region_budget-pack.log)"
elif grep -q 'the region of frame 0 has more than 65536 boxes' "$out/region_budget-pack.log"; then
  pass region_budget.packer_refuses
else
  fail region_budget.packer_refuses "said: $(cat "$out/region_budget-pack.log")"
fi
"${region_grid[@]}" grid 600 600 1 "$work/grid600.gif" "$work/bar.rgn"
"$packer" --settings "$work/checker.ini" --gif "$work/grid600.gif" --regions "$work/bar.rgn" \
  --output "$work/bar.zephlet" 2>/dev/null
"$packer" --player "$zephlet" --settings "$work/checker.ini" --gif "$work/grid600.gif" \
  --regions "$work/bar.rgn" --output "$work/bar_player" 2>/dev/null
"${region_grid[@]}" swap "$work/bar.zephlet" "$work/grid600.rgn" \
  "$work/region_budget.zephlet"
"${region_grid[@]}" swap "$work/bar_player" "$work/grid600.rgn" \
  "$work/region_budget_player"
chmod +x "$work/region_budget_player"
for kind in zephlet player; do
  file=$work/region_budget.$kind
  [ $kind = player ] && file=$work/region_budget_player
  check_refusal "region_budget.check_refuses_the_$kind" \
    "zephlet: $file: not a player file (the region of frame 0 has more than 65536 boxes)" \
    "$zephlet" "$file"
done

# ends_case NAME WANT: waits up to 20 s for the player of start_native to end; passes
# NAME when it ended with status 0 (WANT zero) or another (WANT nonzero) and left no file.
ends_case() {
  local name=$1 want=$2 rc left
  for _ in $(seq 200); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$run_pid" 2>/dev/null; then
    fail "$name" "still running 20 s later"
    kill -KILL "$run_pid"
    wait "$run_pid" 2>/dev/null
    return
  fi
  wait "$run_pid"
  rc=$?
  left=$(ls -A "$work/${name%%.*}-tmp")
  if [ -n "$left" ]; then
    fail "$name" "left temporary files: $left (status $rc, log: $out/${name%%.*}.log)"
  elif [ "$want" = zero ] && [ $rc -ne 0 ]; then
    fail "$name" "exit status $rc, expected 0"
  elif [ "$want" = nonzero ] && [ $rc -eq 0 ]; then
    fail "$name" "exit status 0"
  else
    pass "$name (status $rc)"
  fi
}

# SIGHUP, as from a closed terminal.
if start_shown sighup "$work/standing"; then
  kill -HUP "$run_pid"
  ends_case sighup.ends_cleanly zero
fi

# The X server goes away: a display of this case's own, so that the others live on.
lost_display=$((500 + (RANDOM + 401) % 400))
[ ":$lost_display" = "$DISPLAY" ] && lost_display=$((lost_display + 1))
Xvfb ":$lost_display" -screen 0 640x480x24 -nolisten tcp -noreset >/dev/null 2>&1 &
lost_xvfb=$!
started_pids+=("$lost_xvfb")
for _ in $(seq 50); do DISPLAY=:$lost_display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$work/x_server_lost-tmp"
DISPLAY=:$lost_display TMPDIR=$work/x_server_lost-tmp "$zephlet" "$work/standing" \
  >"$out/x_server_lost.log" 2>&1 &
run_pid=$!
started_pids+=("$run_pid")
if [ -z "$(DISPLAY=:$lost_display wait_form "$run_pid")" ]; then
  fail x_server_lost.shown "no window within 60 s (log: $out/x_server_lost.log)"
  kill -KILL "$run_pid" "$lost_xvfb" 2>/dev/null
elif [ -z "$(ls -A "$work/x_server_lost-tmp")" ]; then
  fail x_server_lost.ends_cleanly "no temporary file while it ran"
  kill -KILL "$run_pid" "$lost_xvfb" 2>/dev/null
else
  kill -KILL "$lost_xvfb"
  ends_case x_server_lost.ends_cleanly nonzero
fi

# An X error no one expected: another program destroys the windows in which the server
# holds the walker's shapes (the children of its window), and the player's next frame
# change copies a shape from one of them.
if start_shown x_error "$work/walker"; then
  sleep 1
  if [ -z "$(ls -A "$work/x_error-tmp")" ]; then
    fail x_error.ends_cleanly "no temporary file while it ran"
  else
    destroyed=$(/usr/bin/python3 - "$run_wid" <<'PY'
import ctypes, ctypes.util, sys
x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
root, parent = ctypes.c_ulong(), ctypes.c_ulong()
children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
x11.XQueryTree(display, int(sys.argv[1], 0), ctypes.byref(root), ctypes.byref(parent),
               ctypes.byref(children), ctypes.byref(count))
for i in range(count.value):
    x11.XDestroyWindow(display, children[i])
x11.XCloseDisplay(display)
print(count.value)
PY
)
    if [ "${destroyed:-0}" = 0 ]; then
      fail x_error.ends_cleanly "the character's window has no child windows"
      kill -INT "$run_pid"
    else
      ends_case x_error.ends_cleanly nonzero
    fi
  fi
fi
