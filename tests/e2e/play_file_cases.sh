# Sourced by run_e2e.sh: zephlet.exe FILE plays the character of FILE and runs nothing
# of it. Uses its variables (root, work, out, packer, gifinfo, player, win_build,
# WINE_BIN) and its pass and fail; window_helpers.sh for the watch.
#   play_file.character_file_shows_the_walker  zephlet.exe "my walker.zephlet": a window
#                               of the player's class shows the walker's frames in order
#   play_file.player_file_plays_its_character  zephlet.exe pet.exe: the player shows pet's
#                               character; no window of pet.exe, which never runs
#   play_file.no_character_is_refused          zephlet.exe notes.txt: a message box, then
#                               status 1 and no character window
#   play_file.pack_exe_writes_what_zephlet_plays  zephlet-pack.exe writes the character
#                               file byte for byte as zephlet-pack does, and the Linux
#                               zephlet shows it
# shellcheck source=window_helpers.sh
source "$here/window_helpers.sh"

# A path of this machine as the Windows player sees it: drive Z: is the root folder.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Runs the player on FILE; sets play_pid, and play_wid to its shown character window in
# hexadecimal (empty when none showed within 60 s).
start_playing() {
  xdotool mousemove 0 0
  "$WINE_BIN" "$player" "$(windows_path "$1")" >"$out/$2.log" 2>&1 &
  play_pid=$!
  play_wid=$(timeout 60 xdotool search --sync --onlyvisible --classname '^zephlet\.exe$' 2>/dev/null | head -n 1)
  [ -n "$play_wid" ] && play_wid=$(printf '0x%x' "$play_wid")
}

stop_playing() {
  kill "$play_pid" 2>/dev/null
  "${WINE_BIN%/*}/wineserver" -k >/dev/null 2>&1
  wait "$play_pid" 2>/dev/null
}

# play_file_watch NAME FILE GIF: the window shows the GIF's frames in order.
play_file_watch() {
  local name=$1 file=$2 gif=$3 frames="$work/$1-frames"
  mkdir -p "$frames"
  "$gifinfo" --frames "$frames" "$gif" >"$out/$name-gifinfo.log" 2>&1
  start_playing "$file" "$name"
  if [ -z "$play_wid" ]; then
    fail "play_file.$name" "no window of zephlet.exe within 60 s (log: $out/$name.log)"
    stop_playing
    return 1
  fi
  paint_root || echo "note: the root window did not take the colour $root_colour" >&2
  watch_window "$name" "$play_wid" "$file" "$frames" 3 shown ""
  return 0
}

walker_dir=$root/examples/walker
mkdir -p "$work/My Characters"
walker_file="$work/My Characters/my walker.zephlet"
if ! "$packer" --settings "$walker_dir/character.ini" --gif "$walker_dir/walker.gif" \
  --output "$walker_file" >"$out/play-walker-pack.log" 2>&1; then
  fail play_file.character_file_shows_the_walker "the packer failed: $(head -c 300 "$out/play-walker-pack.log")"
elif play_file_watch walker "$walker_file" "$walker_dir/walker.gif"; then
  if [[ $anim_result == ok* && $shape_result == ok* ]]; then
    pass "play_file.character_file_shows_the_walker (${anim_result#ok })"
  else
    fail play_file.character_file_shows_the_walker "shape: $shape_result; animation: $anim_result"
  fi
  stop_playing
fi

cactus_dir=$root/examples/cactus
if ! "$packer" --player "$player" --settings "$cactus_dir/character.ini" \
  --gif "$cactus_dir/cactus.gif" --output "$work/pet.exe" >"$out/play-pet-pack.log" 2>&1; then
  fail play_file.player_file_plays_its_character "the packer failed: $(head -c 300 "$out/play-pet-pack.log")"
elif play_file_watch pet "$work/pet.exe" "$cactus_dir/cactus.gif"; then
  pet_windows=$(program_windows pet.exe | wc -l)
  if [[ $shape_result != ok* ]]; then
    fail play_file.player_file_plays_its_character "shape: $shape_result"
  elif [ "$pet_windows" -ne 0 ]; then
    fail play_file.player_file_plays_its_character "pet.exe shows $pet_windows window(s): it ran"
  else
    pass "play_file.player_file_plays_its_character (${shape_result#ok })"
  fi
  stop_playing
fi

printf 'a note, and no character\n' >"$work/notes.txt"
"$WINE_BIN" "$player" "$(windows_path "$work/notes.txt")" >"$out/play-notes.log" 2>&1 &
play_pid=$!
box=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zephlet$' 2>/dev/null | head -n 1)
if [ -z "$box" ]; then
  fail play_file.no_character_is_refused "no message box appeared"
  stop_playing
else
  import -window root "$out/play-notes.png" 2>/dev/null || true
  shown=$(program_windows zephlet.exe | wc -l)
  xdotool windowactivate --sync "$box" key Return >/dev/null 2>&1 || xdotool key --window "$box" Return >/dev/null 2>&1
  timeout 60 tail --pid="$play_pid" -f /dev/null
  wait "$play_pid"
  rc=$?
  if [ "$rc" -ne 1 ]; then
    fail play_file.no_character_is_refused "exit status $rc, not 1"
  elif [ "$shown" -ne 1 ]; then
    fail play_file.no_character_is_refused "$shown windows of zephlet.exe beside nothing but the box"
  else
    pass play_file.no_character_is_refused
  fi
fi

pack_exe=$win_build/tools/pack/zephlet-pack.exe
native_zephlet=$(dirname "$packer")/../../src/player/zephlet
if [ ! -f "$pack_exe" ]; then
  fail play_file.pack_exe_writes_what_zephlet_plays "no $pack_exe"
elif ! timeout 120 "$WINE_BIN" "$pack_exe" \
  --settings "$(windows_path "$walker_dir/character.ini")" \
  --gif "$(windows_path "$walker_dir/walker.gif")" \
  --output "$(windows_path "$work/packed.zephlet")" >"$out/play-pack-exe.log" 2>&1; then
  fail play_file.pack_exe_writes_what_zephlet_plays "zephlet-pack.exe failed: $(head -c 300 "$out/play-pack-exe.log")"
elif ! cmp -s "$work/packed.zephlet" "$walker_file"; then
  fail play_file.pack_exe_writes_what_zephlet_plays "its file differs from zephlet-pack's"
elif [ ! -x "$native_zephlet" ]; then
  fail play_file.pack_exe_writes_what_zephlet_plays "no Linux player at $native_zephlet"
else
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "$native_zephlet" "$work/packed.zephlet" \
    >"$out/play-native.log" 2>&1 &
  native_pid=$!
  native_wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$native_pid" --name '^Zephlet$' 2>/dev/null | head -n 1)
  kill "$native_pid" 2>/dev/null
  wait "$native_pid" 2>/dev/null
  if [ -z "$native_wid" ]; then
    fail play_file.pack_exe_writes_what_zephlet_plays "zephlet showed no window (log: $out/play-native.log)"
  else
    pass play_file.pack_exe_writes_what_zephlet_plays
  fi
fi
