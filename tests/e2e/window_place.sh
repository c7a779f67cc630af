# Sourced by the Wine and the native case files: where an X window is, and waiting for it
# to get somewhere.

window_place() { xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'; }

# Waits (bounded: TRIES tenths of a second, default 50) until window WID is at "X Y";
# prints where it is at the end.
wait_place() {
  local wid=$1 want=$2 tries=${3:-50} now i
  for ((i = 0; i < tries; i++)); do
    now=$(window_place "$wid")
    [ "$now" = "$want" ] && break
    sleep 0.1
  done
  echo "$now"
}
