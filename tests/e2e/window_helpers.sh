# Sourced by the Wine case files: watching the player's windows on the private display.
# Uses run_e2e.sh's variables (here, work, out, WINE_BIN) and its pass and fail.

charwin=(/usr/bin/python3 "$here/charwin.py")
root_colour='#3a7d5c'
convert -size 1024x768 "xc:$root_colour" -type TrueColor "PNG24:$work/root.png"

# Paints the root window the test colour (Wine's start and end can clear it) and checks it.
paint_root() {
  local i
  for i in 1 2 3; do
    timeout 20 display -window root "$work/root.png" >/dev/null 2>&1
    [ "$(timeout 20 import -window root -crop 1x1+1023+767 -depth 8 txt:- 2>/dev/null |
      grep -oiE '#[0-9a-f]{6}' | head -n 1 | tr A-F a-f)" = "$root_colour" ] && return 0
  done
  return 1
}

# Viewable top-level windows of the program, whose X class is its file name.
program_windows() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | grep -F "(\"$1\" " | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
  done
}

# Starts a packed player, its output in OUT/NAME.log; sets run_pid, and run_wid to its
# shown window in hexadecimal (empty when none showed within 60 s). The pointer rests away
# from the character first, whose balloon hint would cover the screen around it.
start_player() {
  xdotool mousemove 0 0
  "$WINE_BIN" "$1" >"$out/$2.log" 2>&1 &
  run_pid=$!
  run_wid=$(timeout 60 xdotool search --sync --onlyvisible --classname "^${1##*/}\$" 2>/dev/null | head -n 1)
  [ -n "$run_wid" ] && run_wid=$(printf '0x%x' "$run_wid")
}

# shellcheck source=window_place.sh
source "$here/window_place.sh"

# Runs the shape and animation watch for SECONDS; sets shape_result, anim_result, place.
watch_window() {
  local name=$1 wid=$2 exe=$3 frames=$4 seconds=$5 tag=$6 kind=$7 res
  res=$(timeout 120 "${charwin[@]}" watch "$wid" "$exe" "$frames" "$root_colour" "$seconds" \
    "$out/$name-$tag" $kind 2>&1)
  echo "$res" >"$out/$name-$tag.txt"
  shape_result=$(sed -n 's/^RESULT shape //p' <<<"$res")
  anim_result=$(sed -n 's/^RESULT animation //p' <<<"$res")
  place=$(sed -n 's/^RESULT place //p' <<<"$res")
  [ -n "$shape_result" ] || shape_result="fail the checker said: $(tail -n 3 <<<"$res" | tr '\n' ' ')"
  [ -n "$anim_result" ] || anim_result="fail the checker said: $(tail -n 3 <<<"$res" | tr '\n' ' ')"
}

# Reports a case from a checker result "ok TEXT" or "fail TEXT".
report() {
  case $2 in
  ok*) pass "$1 (${2#ok })" ;;
  *) fail "$1" "${2#fail }" ;;
  esac
}

# Presses button 1 on window point (px, py), moves by (dx, dy) in five steps, releases.
drag() {
  local sx=$1 sy=$2 dx=$3 dy=$4 i
  xdotool mousemove "$sx" "$sy"
  sleep 0.5
  xdotool mousedown 1
  sleep 0.3
  for i in 1 2 3 4 5; do
    xdotool mousemove $((sx + dx * i / 5)) $((sy + dy * i / 5))
    sleep 0.1
  done
  xdotool mouseup 1
}
