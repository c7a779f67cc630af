# Sourced by run_e2e.sh: the character makes way for a full-screen program. Uses its
# variables (root, work, out, packer, player, cover_screen, WINE_BIN) and pass, fail; runs
# on the Xvfb display, with no window manager.
#
# A standing character (the cactus) runs; cover-screen.exe, a window of another program
# that covers the screen and takes the foreground, starts and is then told to leave full
# screen, to cover the screen again and to close:
#   full_screen.hides_the_character        the character's window is unmapped while the
#                                          full-screen window is the active one
#   full_screen.shows_again_when_it_leaves the full-screen window becomes a small one:
#                                          the character shows again where it was
#   full_screen.hides_again                the same window covers the screen again
#   full_screen.shows_again_when_it_closes the full-screen program ends: the character
#                                          shows again where it was
# The player's own trace (WINEDEBUG debugstr) says whether it saw each change, so that a
# failure tells the watch from the form's reaction.

fs_log=$out/full-screen-player.log
fs_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
fs_place() { xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'; }
# Waits (up to 30 s) until the window's viewability is WANT (yes or no).
fs_wait_viewable() {
  local wid=$1 want=$2
  for _ in $(seq 300); do
    if fs_viewable "$wid"; then [ "$want" = yes ] && return 0; else [ "$want" = no ] && return 0; fi
    sleep 0.1
  done
  return 1
}
# What the player's trace says it saw, for a failure's message.
fs_seen() {
  local covered uncovered
  covered=$(grep -ac 'zephlet: covered by a full-screen window' "$fs_log")
  uncovered=$(grep -ac 'zephlet: no longer covered' "$fs_log")
  echo "the player saw $covered cover(s) and $uncovered end(s) of one"
}
# Tells the running cover-screen.exe to do something (--window, --full, --close).
fs_tell() { timeout 60 "$WINE_BIN" "$work/cover-screen.exe" "$1" >>"$out/full-screen-cover.log" 2>&1; }

# Checks that the character, hidden before (fs_hidden), shows again at PLACE after the
# cover went away by WHAT.
fs_hidden=no
fs_shows_again() {
  local case=$1 wid=$2 place=$3 what=$4 now
  if [ "$fs_hidden" != yes ]; then
    fail "$case" "the character was not hidden before the full-screen window $what"
    return
  fi
  if ! fs_wait_viewable "$wid" yes; then
    fail "$case" "the character stayed hidden after the full-screen window $what; $(fs_seen)"
    return
  fi
  now=$(fs_place "$wid")
  if [ "$now" = "$place" ]; then
    pass "$case (at $now again)"
  else
    fail "$case" "it shows at $now, was at $place"
  fi
}

fs_cases() {
  local exe=$work/cactus-full-screen.exe wid pid place cover_pid
  if ! "$packer" --player "$player" --settings "$root/examples/cactus/character.ini" \
    --gif "$root/examples/cactus/cactus.gif" --output "$exe" 2>"$out/full-screen-pack.log"; then
    fail full_screen.hides_the_character "the packer failed: $(head -c 300 "$out/full-screen-pack.log")"
    return
  fi
  cp "$cover_screen" "$work/cover-screen.exe"
  xdotool mousemove 0 0
  WINEDEBUG=-all,+debugstr "$WINE_BIN" "$exe" >"$fs_log" 2>&1 &
  pid=$!
  wid=$(timeout 60 xdotool search --sync --onlyvisible --classname '^cactus-full-screen.exe$' 2>/dev/null | head -n 1)
  if [ -z "$wid" ]; then
    fail full_screen.hides_the_character "the character was not shown within 60 s"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return
  fi
  place=$(fs_place "$wid")

  "$WINE_BIN" "$work/cover-screen.exe" 300 >"$out/full-screen-cover.log" 2>&1 &
  cover_pid=$!
  if fs_wait_viewable "$wid" no; then
    fs_hidden=yes
    import -window root "$out/full-screen-covered.png" 2>/dev/null
    pass "full_screen.hides_the_character (shown at $place, unmapped under the full-screen window)"
  else
    import -window root "$out/full-screen-covered.png" 2>/dev/null
    fail full_screen.hides_the_character "still shown under the full-screen window ($out/full-screen-covered.png); $(fs_seen)"
  fi

  fs_tell --window
  fs_shows_again full_screen.shows_again_when_it_leaves "$wid" "$place" "left full screen"

  fs_tell --full
  fs_hidden=no
  if fs_wait_viewable "$wid" no; then
    fs_hidden=yes
    pass full_screen.hides_again
  else
    fail full_screen.hides_again "still shown when the window covered the screen again; $(fs_seen)"
  fi

  fs_tell --close
  if ! timeout 60 tail --pid="$cover_pid" -f /dev/null; then
    fail full_screen.shows_again_when_it_closes "cover-screen.exe did not end when told to close"
  else
    fs_shows_again full_screen.shows_again_when_it_closes "$wid" "$place" "closed"
  fi
  kill "$cover_pid" 2>/dev/null
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

fs_cases
