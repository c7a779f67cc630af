# A real desktop for end-to-end tests and benchmarks, to be sourced: an Xorg server with
# the dummy video driver and five real display modes, openbox as the window manager, and
# a PulseAudio server whose default sink is a null sink that can be recorded. Nothing
# here knows of Wine or of the player: any X or sound client can run on it.
#
#   real_desktop_start DIR   starts all three, keeping their files in DIR; exports DISPLAY
#                            and PULSE_SERVER; returns non-zero (with a note on stderr)
#                            when one of them does not come up
#   real_desktop_stop        stops whatever real_desktop_start started (safe to call twice,
#                            and from a trap)
#   desk_record_start FILE [LATENCY_MS]
#                            records what the null sink plays into FILE (WAV); see there
#   desk_record_stop         ends that recording
#   desk_sound_stretches FILE [FROM_SECONDS]
#                            prints "start end" (seconds) of each stretch of FILE whose RMS
#                            over 20 ms is clearly above silence, from FROM_SECONDS on
#   desk_screen_size         prints the screen's size "WxH" as the X server reports it
#   desk_wait_screen_size WxH
#                            waits (bounded) until the screen has that size; prints it
#   desk_restack_count SECONDS
#                            prints how many times top-level windows changed their stacking
#                            order in SECONDS (see there)
#
# Every wait polls with a generous limit; nothing waits a fixed time for what can be asked.
# Packages: xserver-xorg-core, xserver-xorg-video-dummy, openbox, pulseaudio,
# pulseaudio-utils, x11-xserver-utils, x11-utils, python3.

DESK_SINK=zephlet_null
DESK_XORG_PID=
DESK_WM_PID=
DESK_PULSE_STARTED=
DESK_RECORD_PID=
DESK_RECORD_FILE=
DESK_RECORD_T0=0
DESK_DIR=
DESK_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Polls COMMAND... every 0.1 s until it succeeds or LIMIT seconds have passed.
desk_poll() {
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 10; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

desk_write_xorg_config() {
  cat >"$1" <<'EOF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection

Section "Monitor"
  Identifier "monitor"
  HorizSync 28.0-110.0
  VertRefresh 50.0-75.0
  Modeline "640x480" 25.18 640 656 752 800 480 490 492 525 -hsync -vsync
  Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
  Modeline "1280x960" 108.00 1280 1376 1488 1800 960 961 964 1000 +hsync +vsync
  Modeline "1600x1200" 162.00 1600 1664 1856 2160 1200 1201 1204 1250 +hsync +vsync
EndSection

Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768" "640x480" "800x600" "1280x960" "1600x1200"
    Virtual 1600 1200
  EndSubSection
EndSection

Section "ServerLayout"
  Identifier "layout"
  Screen "screen"
EndSection

Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
EOF
}

# A free display number: no socket and no lock file of that number.
desk_free_display() {
  local n
  for _ in $(seq 100); do
    n=$((100 + RANDOM % 400))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || {
      echo "$n"
      return 0
    }
  done
  return 1
}

desk_start_xorg() {
  local n
  desk_write_xorg_config "$DESK_DIR/xorg.conf"
  n=$(desk_free_display) || return 1
  # -config looks the file up relative to the configuration directories unless absolute.
  Xorg ":$n" -config "$DESK_DIR/xorg.conf" -noreset -nolisten tcp \
    -logfile "$DESK_DIR/xorg.log" >"$DESK_DIR/xorg.out" 2>&1 &
  DESK_XORG_PID=$!
  export DISPLAY=":$n"
  if ! desk_poll 60 xdpyinfo; then
    echo "real desktop: Xorg did not come up on $DISPLAY (log: $DESK_DIR/xorg.log)" >&2
    return 1
  fi
  xsetroot -solid '#3a7d5c' 2>/dev/null
  return 0
}

# openbox sets _NET_SUPPORTING_WM_CHECK on the root window once it manages the screen.
desk_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

desk_start_wm() {
  openbox --sm-disable >"$DESK_DIR/openbox.log" 2>&1 &
  DESK_WM_PID=$!
  if ! desk_poll 60 desk_wm_ready; then
    echo "real desktop: openbox did not start (log: $DESK_DIR/openbox.log)" >&2
    return 1
  fi
}

desk_sink_ready() { pactl list short sinks | grep -q "$DESK_SINK"; }

# A PulseAudio server of our own, on a socket in DIR, so that a server that may already
# run on this machine is left alone.
desk_start_pulse() {
  export PULSE_SERVER="unix:$DESK_DIR/pulse/native"
  export PULSE_RUNTIME_PATH="$DESK_DIR/pulse"
  mkdir -p "$DESK_DIR/pulse"
  pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false \
    -n --load="module-native-protocol-unix socket=$DESK_DIR/pulse/native auth-anonymous=1" \
    --load="module-null-sink sink_name=$DESK_SINK" \
    --log-target="file:$DESK_DIR/pulse.log" >"$DESK_DIR/pulse.out" 2>&1
  DESK_PULSE_STARTED=1
  if ! desk_poll 30 desk_sink_ready; then
    echo "real desktop: PulseAudio did not come up (log: $DESK_DIR/pulse.log)" >&2
    return 1
  fi
  pactl set-default-sink "$DESK_SINK"
}

real_desktop_start() {
  DESK_DIR=$1
  mkdir -p "$DESK_DIR"
  desk_start_xorg && desk_start_wm && desk_start_pulse
}

real_desktop_stop() {
  desk_record_stop
  if [ -n "$DESK_PULSE_STARTED" ]; then
    pactl exit >/dev/null 2>&1 || pulseaudio --kill >/dev/null 2>&1
    DESK_PULSE_STARTED=
  fi
  local pid
  for pid in "$DESK_WM_PID" "$DESK_XORG_PID"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null
    desk_poll 20 eval "! kill -0 $pid" || kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  DESK_WM_PID=
  DESK_XORG_PID=
}

# The child of the root window that holds window WID: the window itself, or the window
# manager's frame around it.
desk_top_level() {
  local id=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  for _ in 1 2 3 4 5 6 7 8; do
    parent=$(xwininfo -id "$id" -tree 2>/dev/null | awk '/Parent window id:/ {print $4}')
    [ -z "$parent" ] && return 1
    if [ "$((parent))" = "$((root))" ]; then
      echo "$id"
      return 0
    fi
    id=$parent
  done
  return 1
}

# The place of window WID among the children of the root, counted from the top (0).
desk_stack_place() {
  xwininfo -root -children | awk '/^ +0x/ {print $1}' | grep -nx "$(printf '0x%x' "$(($1))")" |
    cut -d: -f1
}

# Opens a 300 x 300 window (xmessage) over the point X Y, reaching 100 pixels above and to
# the left of it; sets desk_cover to its id once it shows (empty when it did not in 30 s)
# and desk_cover_pid to its process.
desk_cover_open() {
  xmessage -name zephlet-cover -geometry "300x300+$(($1 - 100))+$(($2 - 100))" \
    "A window over the character" >/dev/null 2>&1 &
  desk_cover_pid=$!
  desk_cover=$(timeout 30 xdotool search --sync --onlyvisible --classname '^zephlet-cover$' 2>/dev/null | head -n 1)
}

desk_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(($1))" ]; }

# Activates window WID as a user would, and waits (bounded) until the window manager has
# made it the active window; false when it did not.
desk_activate() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1
  desk_poll 5 desk_is_active "$1"
}

# The recorder asks the server for no latency of its own, as no client on a desktop does
# unless it needs to: the null sink then renders in blocks of up to 2 s, as a desktop's
# sink does when only players are connected. A recorder that asks for a low latency
# (LATENCY_MS) makes the server render in small blocks and hides faults of players that
# a desktop shows: a stream closed before the server played its samples, for one.
# Without it the samples reach the file in blocks of up to 2 s: desk_record_stop waits
# for the ones played before it was called. Sets DESK_RECORD_T0, the wall time (seconds
# since the epoch) of the recording's first sample, to within 0.1 s.
desk_record_start() {
  local latency=()
  [ -n "${2:-}" ] && latency=(--latency-msec="$2")
  parec -d "$DESK_SINK.monitor" "${latency[@]}" --file-format=wav "$1" 2>/dev/null &
  DESK_RECORD_PID=$!
  DESK_RECORD_FILE=$1
  # The stream takes a moment to start: the recording has begun once samples arrive
  # (a WAV header is 44 bytes). They hold the time up to now.
  desk_poll 30 eval "[ \$(stat -c %s '$1' 2>/dev/null || echo 0) -gt 1000 ]"
  DESK_RECORD_T0=$(awk -v t="$(date +%s.%N)" -v s="$(desk_record_length)" \
    'BEGIN {printf "%.3f", t - s}')
}

# Seconds of sound in the current recording so far (44100 Hz, 2 channels of 16 bits).
desk_record_length() {
  awk -v s="$(stat -c %s "$DESK_RECORD_FILE" 2>/dev/null || echo 44)" \
    'BEGIN {printf "%.3f", (s - 44) / 176400}'
}

desk_record_covers() {
  awk -v l="$(desk_record_length)" -v w="$1" 'BEGIN {exit !(l >= w)}'
}

desk_record_stop() {
  [ -n "$DESK_RECORD_PID" ] || return 0
  # What the server played up to now: in the file within a block's time (bounded).
  local want
  want=$(awk -v t="$(date +%s.%N)" -v z="$DESK_RECORD_T0" 'BEGIN {printf "%.3f", t - z - 0.1}')
  desk_poll 6 desk_record_covers "$want"
  kill "$DESK_RECORD_PID" 2>/dev/null
  wait "$DESK_RECORD_PID" 2>/dev/null
  DESK_RECORD_PID=
}

desk_sound_stretches() {
  python3 "$DESK_SCRIPTS/sound_fixtures.py" bursts "$1" "${2:-0}"
}

desk_screen_size() { xdpyinfo 2>/dev/null | awk '/dimensions:/ {print $2}'; }

desk_wait_screen_size() {
  local got i
  for ((i = 0; i < 200; i++)); do
    got=$(desk_screen_size)
    [ "$got" = "$1" ] && break
    sleep 0.1
  done
  echo "$got"
}

# Counts restacks of top-level windows over SECONDS: xev on the root window with
# SubstructureNotify reports every ConfigureNotify of a child of the root; one whose
# "above" sibling differs from the one last seen for that window is a change of the
# stacking order, and so is every CirculateNotify. A window's first ConfigureNotify counts
# when its "above" differs from its place when the count began.
desk_restack_count() {
  local seconds=$1 log
  log=$(mktemp)
  local before
  before=$(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}')
  timeout "$seconds" xev -root -event substructure >"$log" 2>/dev/null
  python3 - "$log" "$before" <<'EOF'
import re, sys
text = open(sys.argv[1]).read()
# xwininfo lists the children from the top: the one below each is the "above" of the next.
order = [w for w in sys.argv[2].split()]
above = {}
for i, w in enumerate(order):
    above[int(w, 16)] = int(order[i + 1], 16) if i + 1 < len(order) else 0
count = 0
for block in text.split("\n\n"):
    if block.startswith("CirculateNotify"):
        count += 1
    elif block.startswith("ConfigureNotify"):
        m = re.search(r"window (0x[0-9a-f]+).*above (0x[0-9a-f]+)", block, re.S)
        if not m:
            continue
        w, a = int(m.group(1), 16), int(m.group(2), 16)
        if above.get(w, a) != a:
            count += 1
        above[w] = a
print(count)
EOF
  rm -f "$log"
}
