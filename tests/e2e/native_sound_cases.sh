# Sourced by native_e2e.sh last: the sound of the Linux player, recorded from a PulseAudio
# server of its own whose default sink is a null sink (real_desktop.sh). Uses its
# variables and functions (work, out, zephlet, packer, charwin, start_native, wait_end,
# window_place, pass, fail).
#   sound.effect_at_start       PlayBegin: the wave effect is heard when the character shows
#   sound.effect_on_enter       PlayMoveover: the start sound and 12 entries 1.5 s apart are
#                               13 plays in the recording, each whole and at its time
#   sound.effect_cut_off        an entry during the effect (SndLength 100): the first play
#                               ends where the second begins, and the second is whole
#   sound.wave_music_loops      wave music of 1 s: sound for well over 1 s, so it repeats
#   sound.midi_music_heard      MIDI music, through FluidSynth: heard
#   sound.mp3_music_loops       MP3 music of 1 s, a bare stream of frames: sound for well
#                               over 1 s, so it repeats
#   sound.id3_mp3_music_heard   MP3 music after an ID3 tag: heard
#   sound.music_switch          "Background Music" unchecked: the music stops; checked
#                               again: it plays again
#   sound.exit_at_end           ExitAtEnd: the player ends by itself when the music ends,
#                               status 0, no temporary file left
#   sound.playlist_music_refused  music that is an HLS playlist of a segment on a local
#                               server: the server hears nothing in 10 s, the character
#                               shows, the trace says the music was refused, and no
#                               message box comes

# Uses open_menu and windows_of of native_menu_cases.sh.
# shellcheck source=real_desktop.sh
source "$here/real_desktop.sh"
sound_fixtures=(/usr/bin/python3 "$here/sound_fixtures.py")

# settings OTHERSND MUSIC_EXT EXIT_AT_END: a still character with the wave effect at the
# start and on entry (OTHERSND 1), and music of that extension (none when empty).
sound_settings() {
  printf '[Sound]\r\nOtherSnd=%s\r\nSndLength=500\r\nPlayBegin=1\r\nPlayMoveover=1\r\n' "$1"
  if [ -n "$2" ]; then
    printf 'BGMusic=1\r\nBGMusicExt=%s\r\nExitAtEnd=%s\r\n' "$2" "$3"
  else
    printf 'BGMusic=0\r\n'
  fi
  printf '[Move]\r\nMode=None\r\nStartPosition=Center\r\n[Menu]\r\nUrl=\r\nEmail=\r\n'
}

# Polls the recording FILE (bounded by LIMIT seconds) until its stretches of sound last
# SECONDS in all; prints that total, 0.00 when there was none.
sound_total() {
  local file=$1 seconds=$2 limit=$3 total=0.00
  for ((i = 0; i < limit * 4; i++)); do
    total=$(desk_sound_stretches "$file" 2>/dev/null | awk '{t += $2 - $1} END {printf "%.2f", t}')
    awk -v t="$total" -v s="$seconds" 'BEGIN {exit !(t >= s)}' && break
    sleep 0.25
  done
  echo "$total"
}

# The time now on the clock of the recording desk_record_start began last.
sound_now() { awk -v t="$(date +%s.%N)" -v z="$DESK_RECORD_T0" 'BEGIN {printf "%.3f", t - z}'; }

# sound_event BEFORE AFTER: the event of sound_fixtures.py plays for something done
# between the two times (a busy machine may take a while to move the pointer).
sound_event() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f:%.3f", (a + b) / 2, (b - a) / 2}'; }

# Ends player PID by SIGTERM and waits for it.
sound_end() {
  kill -TERM "$1" 2>/dev/null
  wait_end "$1"
  [ "$end_status" = running ] && kill -KILL "$1" 2>/dev/null
}

# sound_pack NAME SETTINGS_ARGS... -- PACKER_OPTIONS...: packs $work/NAME.
sound_pack() {
  local name=$1 settings=()
  shift
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  sound_settings "${settings[@]}" >"$work/$name.ini"
  "$packer" --player "$zephlet" --settings "$work/$name.ini" --gif "$work/walker.gif" "$@" \
    --output "$work/$name" 2>"$out/$name-pack.log"
}

# music_case CASE NAME EXT MUSIC SECONDS WHAT: music MUSIC of extension EXT, without
# ExitAtEnd, makes at least SECONDS of sound within 20 s.
music_case() {
  local c=$1 name=$2 total
  sound_pack "$name" 0 "$3" 0 -- --music "$4"
  desk_record_start "$out/sound-$name.wav"
  start_native "sound-$name" "$work/$name"
  total=$(sound_total "$out/sound-$name.wav" "$5" 20)
  desk_record_stop
  if awk -v t="$total" -v s="$5" 'BEGIN {exit !(t >= s)}'; then
    pass "sound.$c ($total s of sound $6)"
  else
    fail "sound.$c" "$total s of sound $6 in 20 s (log: $out/sound-$name.log)"
  fi
  sound_end "$run_pid"
}

# mp3_fixture WAVE MP3 [MUXER]: MP3 of the wave file, through MUXER (id3v2mux: after an
# ID3 tag) when given.
mp3_fixture() {
  local chain=(filesrc location="$1" ! wavparse ! audioconvert ! lamemp3enc)
  [ -n "${3:-}" ] && chain+=(! "$3")
  gst-launch-1.0 -q "${chain[@]}" ! filesink location="$2" >"$out/${2##*/}-make.log" 2>&1
}

# Toggles "Background Music" of player PID, window WID: About, Screen Area, Screen Saver,
# Clone, then the music's item (the disabled Wallpaper is skipped).
music_switch() {
  open_menu "$1" "$2" || return 1
  xdotool key Down Down Down Down Down Return
  for _ in $(seq 50); do [ "$(windows_of "$1")" -eq 1 ] && return 0; sleep 0.1; done
  return 1
}

# Wave music of 1 s: heard, then switched off (at most the last 0.3 s of sound in the
# 2 s that follow the switch), then on again (heard again).
music_switch_case() {
  local off on
  sound_pack music-switch 0 .wav 0 -- --music "$work/clip.wav"
  read -r menu_px menu_py _ < <("${charwin[@]}" point "$work/music-switch")
  desk_record_start "$out/sound-switch-on.wav"
  start_native sound-music-switch "$work/music-switch"
  on=$(sound_total "$out/sound-switch-on.wav" 0.5 20)
  desk_record_stop
  if [ -z "$run_wid" ] || [ "$on" = 0.00 ]; then
    fail sound.music_switch "no music at the start (log: $out/sound-music-switch.log)"
  elif ! music_switch "$run_pid" "$run_wid"; then
    fail sound.music_switch "no menu to switch the music off"
  else
    desk_record_start "$out/sound-switch-off.wav"
    sleep 2
    desk_record_stop
    off=$(desk_sound_stretches "$out/sound-switch-off.wav" 2>/dev/null | awk '{t += $2 - $1} END {printf "%.2f", t}')
    desk_record_start "$out/sound-switch-again.wav"
    if ! music_switch "$run_pid" "$run_wid"; then
      fail sound.music_switch "no menu to switch the music on again"
    else
      on=$(sound_total "$out/sound-switch-again.wav" 0.5 20)
      if awk -v t="$off" 'BEGIN {exit !(t > 0.3)}'; then
        fail sound.music_switch "$off s of sound in the 2 s after switching off ($out/sound-switch-off.wav)"
      elif [ "$on" = 0.00 ]; then
        fail sound.music_switch "no music after switching on again ($out/sound-switch-again.wav)"
      else
        pass "sound.music_switch ($off s of sound while off, $on s once on again)"
      fi
    fi
    desk_record_stop
  fi
  sound_end "$run_pid"
}

# A web server on 127.0.0.1 that writes each request it hears, with its user agent, to
# the file LOG, and the port it listens on to PORT_FILE; it ends by itself after 120 s.
# Its process is leak_server.
leak_server_start() {
  timeout 120 /usr/bin/python3 -c '
import http.server, os, sys
class Listener(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(sys.argv[1], "a") as log:
            log.write(self.requestline + " " + str(self.headers.get("User-Agent")) + "\n")
        self.send_response(404)
        self.end_headers()
    do_HEAD = do_GET
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Listener)
with open(sys.argv[2] + ".part", "w") as port:
    port.write(str(server.server_port))
os.rename(sys.argv[2] + ".part", sys.argv[2])
server.serve_forever()' "$1" "$2" &
  leak_server=$!
  started_pids+=("$leak_server")
}

# Music that is an HLS playlist whose one segment lies on a local server, under the
# extension .mid: nothing may reach the server, and the character shows without music.
playlist_music_case() {
  local log=$out/sound-playlist-requests.txt port_file=$work/leak-port port heard trace
  : >"$log"
  rm -f "$port_file"
  leak_server_start "$log" "$port_file"
  for _ in $(seq 100); do [ -s "$port_file" ] && break; sleep 0.1; done
  port=$(cat "$port_file" 2>/dev/null)
  if [ -z "$port" ]; then
    fail sound.playlist_music_refused "the local web server did not start"
    kill "$leak_server" 2>/dev/null
    return
  fi
  printf '#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:10.0,\nhttp://127.0.0.1:%s/leak?who=e2e\n#EXT-X-ENDLIST\n' \
    "$port" >"$work/playlist.m3u8"
  sound_pack playlist 0 .mid 0 -- --music "$work/playlist.m3u8"
  ZEPHLET_TRACE=1 start_native sound-playlist "$work/playlist"
  # Whatever the player would fetch, it fetches at start-up: 10 s after the window (or
  # after the 60 s without one) is ample.
  for _ in $(seq 100); do [ -s "$log" ] && break; sleep 0.1; done
  heard=$(head -c 300 "$log")
  trace=$out/sound-playlist.log
  if [ -n "$heard" ]; then
    fail sound.playlist_music_refused "the music made the player fetch: $heard"
  elif [ -z "$run_wid" ]; then
    fail sound.playlist_music_refused "no window within 60 s (log: $trace)"
  elif ! grep -q '^{"music": {"refused": ' "$trace"; then
    fail sound.playlist_music_refused "no refusal in the trace ($trace)"
  elif grep -q '^{"message_box": ' "$trace"; then
    fail sound.playlist_music_refused "a message box: $(grep -m 1 '^{"message_box": ' "$trace")"
  else
    pass "sound.playlist_music_refused (nothing fetched in 10 s; $(grep -m 1 '^{"music": ' "$trace"))"
  fi
  sound_end "$run_pid"
  kill "$leak_server" 2>/dev/null
  wait "$leak_server" 2>/dev/null
}

sound_cases() {
  local total x y before
  if ! DESK_DIR=$work/desk desk_start_pulse 2>"$out/sound-pulse.txt"; then
    for c in effect_at_start effect_on_enter effect_cut_off wave_music_loops midi_music_heard music_switch \
      exit_at_end playlist_music_refused mp3_music_loops id3_mp3_music_heard; do
      fail "sound.$c" "no sound server ($(head -c 200 "$out/sound-pulse.txt"))"
    done
    return
  fi
  "${sound_fixtures[@]}" tone "$work/effect.wav" 0.55 440 0.05
  "${sound_fixtures[@]}" tone "$work/clip.wav" 1.0 330
  "${sound_fixtures[@]}" midi "$work/song.mid" 3
  mp3_fixture "$work/clip.wav" "$work/clip.mp3"
  mp3_fixture "$work/clip.wav" "$work/tagged.mp3" id3v2mux

  # The wave effect, at the start and on 12 entries 1.5 s apart: 0.05 s of silence, then
  # 0.55 s of tone, so that a play cut short or run into the next shows.
  sound_pack effect 1 "" 0 -- --sound "$work/effect.wav"
  read -r menu_px menu_py _ < <("${charwin[@]}" point "$work/effect")
  desk_record_start "$out/sound-effect.wav"
  start_native sound-effect "$work/effect"
  # The window shows after the start sound began: its time is known to within 1 s.
  events=("$(sound_now):1.0")
  if [ -z "$run_wid" ]; then
    fail sound.effect_at_start "no window within 60 s (log: $out/sound-effect.log)"
    fail sound.effect_on_enter "no window"
  else
    total=$(sound_total "$out/sound-effect.wav" 0.2 10)
    if [ "$total" != 0.00 ]; then
      pass "sound.effect_at_start ($total s of sound)"
    else
      fail sound.effect_at_start "nothing heard in 10 s ($out/sound-effect.wav)"
    fi
    read -r x y < <(window_place "$run_wid")
    sleep 1.5
    for i in $(seq 12); do
      before=$(sound_now)
      xdotool mousemove $((x + menu_px + i % 3)) $((y + menu_py + i % 3))
      events+=("$(sound_event "$before" "$(sound_now)")")
      sleep 0.3
      xdotool mousemove 0 0
      sleep 1.2
    done
    desk_record_stop
    if "${sound_fixtures[@]}" plays "$out/sound-effect.wav" 0.55 "${events[@]}" >"$out/sound-effect.txt"; then
      pass "sound.effect_on_enter ($(tail -n 1 "$out/sound-effect.txt"))"
    else
      fail sound.effect_on_enter "$(tail -n 1 "$out/sound-effect.txt") ($out/sound-effect.txt)"
    fi
  fi
  sound_end "$run_pid"

  # A second entry 0.2 s into an effect (SndLength 100): it cuts the first off. The start
  # sound comes first and is let end: the entries then meet a stream the server already
  # plays, as every effect after a run's first does. (A server that renders in long blocks
  # holds a new stream's first samples until its next block; a flush before then drops them
  # unheard.)
  # Its tone starts after 0.15 s of silence: a gap that shows between the cut play and the
  # next even when a busy machine lets the cut take a moment.
  sound_settings 1 "" 0 | sed 's/^SndLength=500/SndLength=100/' >"$work/cut.ini"
  "${sound_fixtures[@]}" tone "$work/cut-effect.wav" 0.55 440 0.15
  "$packer" --player "$zephlet" --settings "$work/cut.ini" --gif "$work/walker.gif" \
    --sound "$work/cut-effect.wav" --output "$work/cut" 2>"$out/cut-pack.log"
  desk_record_start "$out/sound-cut.wav"
  start_native sound-cut "$work/cut"
  if [ -z "$run_wid" ]; then
    fail sound.effect_cut_off "no window within 60 s (log: $out/sound-cut.log)"
    desk_record_stop
  elif [ "$(sound_total "$out/sound-cut.wav" 0.5 10)" = 0.00 ]; then
    fail sound.effect_cut_off "no start sound in 10 s ($out/sound-cut.wav)"
    desk_record_stop
  else
    read -r x y < <(window_place "$run_wid")
    sleep 0.5
    xdotool mousemove $((x + menu_px)) $((y + menu_py))
    sleep 0.2
    xdotool mousemove 0 0
    xdotool mousemove $((x + menu_px + 1)) $((y + menu_py + 1))
    sleep 1.5
    desk_record_stop
    "${sound_fixtures[@]}" bursts "$out/sound-cut.wav" >"$out/sound-cut.txt"
    # Three plays: the start sound; the first entry's, shorter than the tone, ending at
    # most 0.2 s (the second's silence and a window) before the second begins; the second
    # whole.
    if awk 'NR == 2 {a = $1; b = $2} NR == 3 {c = $1; d = $2}
      END {exit !(NR == 3 && b - a < 0.45 && c - b <= 0.2 && c - b >= 0 && d - c >= 0.5 && d - c <= 0.6)}' \
      "$out/sound-cut.txt"; then
      pass "sound.effect_cut_off (plays: $(tr '\n' ' ' <"$out/sound-cut.txt"))"
    else
      fail sound.effect_cut_off "plays (start end): $(tr '\n' ' ' <"$out/sound-cut.txt")($out/sound-cut.wav)"
    fi
  fi
  sound_end "$run_pid"

  # Wave music of 1 s, looping: sound for over 2.5 s. MIDI music: heard.
  music_case wave_music_loops wave-music .wav "$work/clip.wav" 2.5 "from a 1 s clip"
  music_case midi_music_heard midi-music .mid "$work/song.mid" 1.0 "from 3 s of notes"
  music_case mp3_music_loops mp3-music .mp3 "$work/clip.mp3" 2.5 "from a 1 s MP3 clip"
  music_case id3_mp3_music_heard id3-music .mp3 "$work/tagged.mp3" 0.5 "from an MP3 clip after an ID3 tag"

  music_switch_case

  playlist_music_case

  # ExitAtEnd: the MIDI music of 3 s ends the player.
  sound_pack exit-at-end 0 .mid 1 -- --music "$work/song.mid"
  start_native sound-exit-at-end "$work/exit-at-end"
  for _ in $(seq 300); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
  wait_end "$run_pid"
  left=$(ls -A "$work/sound-exit-at-end-tmp")
  if [ "$end_status" = running ]; then
    fail sound.exit_at_end "still running 40 s after the start (log: $out/sound-exit-at-end.log)"
    kill -KILL "$run_pid" 2>/dev/null
  elif [ "$end_status" != 0 ]; then
    fail sound.exit_at_end "exit status $end_status (log: $out/sound-exit-at-end.log)"
  elif [ -n "$left" ]; then
    fail sound.exit_at_end "left temporary files: $left"
  else
    pass sound.exit_at_end
  fi
}
sound_cases
