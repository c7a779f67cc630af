# Sourced by native_e2e.sh: the Linux player under sway, a tiling Wayland compositor, through
# XWayland. sway runs headless (no GPU, no input device) with a 1280 x 800 output of one
# colour; grim takes its screenshots. sway refuses to run as root: as root the case makes an
# unprivileged user for it and runs sway and the player as that user. Uses its variables and
# functions (here, work, out, zephlet, gifinfo, charwin, pack, root_colour, started_pids, pass,
# fail).
#   sway.centre_bare      a character asked for the centre shows at the centre of the output
#                         on the background colour: every screenshot is a composed frame on
#                         its region, with no title bar, no tile and nothing of the window
#                         outside the character's shape
#   sway.menu_opens       a right click on the character (through wayvnc's virtual pointer)
#                         opens its popup menu: something shows outside its window
#   sway.walks            the walker walks: screenshots some time apart show it at other
#                         places on one line, each a composed frame on its region with the
#                         background colour all around

sway_user=zephlet-e2e-sway

# The start of a command that runs as the user sway runs as, in sway's session: sets
# sway_as. A signal to the command reaches the program (runuser passes it on).
sway_session() {
  sway_as=(env -C / XDG_RUNTIME_DIR="$sway_dir/run" HOME="$sway_dir/home"
    WAYLAND_DISPLAY="$sway_wayland")
  [ "$(id -u)" = 0 ] && sway_as=(runuser -u "$sway_user" -- "${sway_as[@]}")
}

# Starts sway in a folder of its own that its user can read; false when it is not up in 20 s.
sway_start() {
  sway_made_user=
  if [ "$(id -u)" = 0 ] && ! id "$sway_user" >/dev/null 2>&1; then
    useradd --no-create-home --shell /usr/sbin/nologin "$sway_user" || return 1
    sway_made_user=1
  fi
  sway_dir=$(mktemp -d /tmp/zephlet-sway-XXXXXX)
  chmod 755 "$sway_dir"
  mkdir -m 700 "$sway_dir/run" "$sway_dir/home"
  mkdir -m 755 "$sway_dir/bin"
  # sway's exec runs with the X display of its XWayland in DISPLAY.
  cat >"$sway_dir/config" <<CONFIG
xwayland enable
output HEADLESS-1 resolution 1280x800 bg $root_colour solid_color
exec sh -c 'echo "\$DISPLAY" >"$sway_dir/home/display"'
CONFIG
  chmod 644 "$sway_dir/config"
  [ "$(id -u)" = 0 ] && chown "$sway_user" "$sway_dir/run" "$sway_dir/home"
  sway_wayland=
  sway_session
  "${sway_as[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$sway_dir/config" >"$out/sway.log" 2>&1 &
  sway_pid=$!
  started_pids+=("$sway_pid")
  for _ in $(seq 200); do
    sway_wayland=$(cd "$sway_dir/run" && ls wayland-? 2>/dev/null | head -n 1)
    sway_display=$(cat "$sway_dir/home/display" 2>/dev/null)
    if [ -n "$sway_wayland" ] && [ -n "$sway_display" ]; then
      # A kill that runuser cannot pass on (the runner's last clean-up) reaches sway too.
      [ "$(id -u)" = 0 ] && started_pids+=("$(pgrep -P "$sway_pid" | head -n 1)")
      sway_session
      return 0
    fi
    sleep 0.1
  done
  return 1
}

sway_stop() {
  # sway ends its XWayland with it.
  kill -TERM "$sway_pid" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$sway_pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$sway_pid" 2>/dev/null
  wait "$sway_pid" 2>/dev/null
  rm -rf "$sway_dir"
  [ -n "$sway_made_user" ] && userdel "$sway_user" 2>/dev/null
}

# Starts the player as sway's user on its X display: sets sway_run_pid.
sway_run() {
  local name=$1 file=$2
  mkdir -m 700 "$sway_dir/home/$name-tmp"
  [ "$(id -u)" = 0 ] && chown "$sway_user" "$sway_dir/home/$name-tmp"
  "${sway_as[@]}" DISPLAY="$sway_display" TMPDIR="$sway_dir/home/$name-tmp" \
    ASAN_OPTIONS="$ASAN_OPTIONS" "$sway_dir/bin/zephlet" "$sway_dir/bin/$file" \
    >"$out/$name.log" 2>&1 &
  sway_run_pid=$!
  started_pids+=("$sway_run_pid")
}

sway_end_run() {
  # The player runs as sway's user: end it as that user (runuser passes the signal on).
  kill -INT "$sway_run_pid" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$sway_run_pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$sway_run_pid" 2>/dev/null
  wait "$sway_run_pid" 2>/dev/null
}

# A screenshot of the output into $out/NAME.png.
sway_shot() {
  "${sway_as[@]}" grim "$sway_dir/home/shot.png" && cp "$sway_dir/home/shot.png" "$out/$1.png"
}

# "x0 y0 x1 y1" of what is not the background colour in screenshot NAME, or "none".
sway_box() {
  /usr/bin/python3 - "$out/$1.png" "$root_colour" <<'PY'
import sys
from PIL import Image, ImageChops
shot = Image.open(sys.argv[1]).convert("RGB")
root = tuple(int(sys.argv[2][i:i + 2], 16) for i in (1, 3, 5))
box = ImageChops.difference(shot, Image.new("RGB", shot.size, root)).getbbox()
print(*box if box else ["none"])
PY
}

# Waits up to 60 s for the character in a screenshot NAME; false when none came.
sway_wait_shown() {
  for _ in $(seq 300); do
    sway_shot "$1" && [ "$(sway_box "$1")" != none ] && return 0
    kill -0 "$sway_run_pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

sway_cases() {
  local c n res w h x y shots=()
  if ! sway_start; then
    fail sway.started "sway did not start with XWayland in 20 s (log: $out/sway.log)"
    sway_stop
    return
  fi
  cp "$zephlet" "$sway_dir/bin/zephlet"
  pack "$zephlet" "$work/sway-centre.ini" "$work/walker.gif" "$sway_dir/bin/centre"
  chmod 755 "$sway_dir/bin"/*

  c=sway.centre_bare
  mkdir -p "$work/sway-frames"
  "$gifinfo" --frames "$work/sway-frames" "$work/walker.gif" >"$out/sway-gifinfo.log" 2>&1
  read -r w h < <(/usr/bin/python3 -c 'import sys; from PIL import Image; print(*Image.open(sys.argv[1]).size)' \
    "$(ls "$work/sway-frames"/frame-*.bmp | head -n 1)")
  x=$(((1280 - w) / 2))
  y=$(((800 - h) / 2))
  sway_run sway-centre centre
  if ! sway_wait_shown sway-centre-0; then
    fail $c "nothing showed within 60 s (log: $out/sway-centre.log, screen: $out/sway-centre-0.png)"
  else
    # Screenshots over about two passes of the animation.
    for n in $(seq 12); do
      sleep 0.15
      sway_shot "sway-centre-$n" && shots+=("$out/sway-centre-$n.png")
    done
    res=$("${charwin[@]}" screens "$sway_dir/bin/centre" "$work/sway-frames" "$root_colour" \
      "$x" "$y" "${shots[@]}" 2>&1)
    echo "$res" >"$out/sway-centre-screens.txt"
    case $(sed -n 's/^RESULT //p' <<<"$res") in
    ok*) pass "$c (window $w x $h at ($x, $y); $(sed -n 's/^RESULT ok //p' <<<"$res"))" ;;
    *) fail $c "$(sed -n 's/^RESULT fail //p' <<<"$res") (details: $out/sway-centre-screens.txt)" ;;
    esac
    sway_menu_case "$x" "$y" "$w" "$h"
  fi
  sway_end_run
  sway_stop

  # A sway of its own: the headless output may go on showing the last picture of a window
  # that has gone.
  if ! sway_start; then
    fail sway.walks "sway did not start with XWayland in 20 s (log: $out/sway.log)"
  else
    cp "$zephlet" "$sway_dir/bin/zephlet"
    sway_walk_case
  fi
  sway_stop
}

# A right click on the character shown with its window at X, Y, of W x H.
sway_menu_case() {
  local c=sway.menu_opens x=$1 y=$2 w=$3 h=$4 px py box sock="$sway_dir/home/vnc.sock"
  "${sway_as[@]}" wayvnc -u "$sock" >"$out/wayvnc.log" 2>&1 &
  started_pids+=("$!")
  for _ in $(seq 100); do [ -S "$sock" ] && break; sleep 0.1; done
  read -r px py _ < <("${charwin[@]}" point "$sway_dir/bin/centre")
  if ! "${sway_as[@]}" /usr/bin/python3 "$here/rfb_pointer.py" "$sock" $((x + px)) $((y + py)) 3 \
    >"$out/sway-menu-click.log" 2>&1; then
    fail $c "the click through wayvnc failed: $(head -c 300 "$out/sway-menu-click.log") (log: $out/wayvnc.log)"
    return
  fi
  for _ in $(seq 100); do
    sway_shot sway-menu && read -r -a box < <(sway_box sway-menu)
    if [ "${box[0]}" != none ] && { [ "${box[2]}" -gt $((x + w)) ] || [ "${box[3]}" -gt $((y + h)) ] ||
      [ "${box[0]}" -lt "$x" ] || [ "${box[1]}" -lt "$y" ]; }; then
      pass "$c (the screen's picture now spans ${box[*]})"
      return
    fi
    sleep 0.2
  done
  fail $c "nothing showed outside the window in 20 s (screen: $out/sway-menu.png)"
}

# "X Y" of the character's window in screenshot NAME, or false when the screenshot is not
# exactly one of its frames on the background colour (the reason in $out/NAME-find.txt).
sway_find() {
  local res
  res=$("${charwin[@]}" find "$sway_dir/bin/walker" "$work/sway-frames" "$root_colour"     "$out/$1.png" 2>&1)
  echo "$res" >"$out/$1-find.txt"
  case $(sed -n 's/^RESULT //p' <<<"$res") in
  ok*) sed -n 's/^RESULT ok \([0-9]*\) \([0-9]*\) .*/\1 \2/p' <<<"$res" ;;
  *) return 1 ;;
  esac
}

sway_walk_case() {
  local c=sway.walks n at x0 y0 x y moved=
  pack "$zephlet" "$root/examples/walker/character.ini" "$work/walker.gif" "$sway_dir/bin/walker"
  chmod 755 "$sway_dir/bin/walker"
  sway_run sway-walk walker
  if ! sway_wait_shown sway-walk-0; then
    fail $c "nothing showed within 60 s (log: $out/sway-walk.log, screen: $out/sway-walk-0.png)"
    sway_end_run
    return
  fi
  # Every screenshot from the first on is a whole frame; within 60 s one shows the window
  # at another x on the same line.
  for n in $(seq 1 300); do
    sleep 0.2
    sway_shot "sway-walk-$n" || continue
    if ! at=$(sway_find "sway-walk-$n"); then
      fail $c "screenshot $n: $(sed -n 's/^RESULT fail //p' "$out/sway-walk-$n-find.txt") (screen: $out/sway-walk-$n.png)"
      sway_end_run
      return
    fi
    read -r x y <<<"$at"
    if [ -z "${x0:-}" ]; then
      x0=$x y0=$y
    elif [ "$y" != "$y0" ]; then
      fail $c "the window went from ($x0, $y0) to ($x, $y): off its line (screen: $out/sway-walk-$n.png)"
      sway_end_run
      return
    elif [ "$x" != "$x0" ]; then
      moved=1
      break
    fi
  done
  if [ -n "$moved" ]; then
    pass "$c (from ($x0, $y0) to ($x, $y), $n screenshots)"
  else
    fail $c "the window stayed at ($x0, $y0) for 60 s (screen: $out/sway-walk-$n.png)"
  fi
  sway_end_run
}

sed 's/^Mode=.*/Mode=None/; s/^StartPosition=.*/StartPosition=Center/' \
  "$root/examples/walker/character.ini" >"$work/sway-centre.ini"
sway_missing=
for sway_tool in sway grim Xwayland wayvnc; do
  command -v "$sway_tool" >/dev/null || sway_missing="$sway_missing $sway_tool"
done
if [ -n "$sway_missing" ]; then
  fail sway.started "not installed:$sway_missing (scripts/install-deps.sh installs them)"
else
  sway_cases
fi
