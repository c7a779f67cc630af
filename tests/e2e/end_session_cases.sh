# Sourced by run_e2e.sh: the end of the Windows session. Uses its variables (work, out,
# packer, player, WINE_BIN) and its pass, fail and leftovers, and window_cases.sh's
# start_player.
#
#   end_session.leaves_no_temporary_file
#       a logoff (wineboot --end-session: WM_QUERYENDSESSION, then WM_ENDSESSION, then the
#       process is ended) while a character runs: no temporary file is left

printf '[Move]\r\nMode=None\r\nStartPosition=Center\r\n' >"$work/end_session.ini"
cp "$root/examples/walker/walker.gif" "$work/end_session.gif"
"$packer" --player "$player" --settings "$work/end_session.ini" --gif "$work/end_session.gif" \
  --output "$work/end_session.exe" 2>"$out/end_session-pack.log"
# Players that earlier cases ended by a signal leave their files: this case counts its own.
find "$WINEPREFIX/drive_c/users" -iname 'zep*' -delete 2>/dev/null
start_player "$work/end_session.exe" end_session
if [ -z "$run_wid" ]; then
  fail end_session.leaves_no_temporary_file "no window within 60 s (log: $out/end_session.log)"
  kill "$run_pid" 2>/dev/null
elif [ -z "$(leftovers)" ]; then
  fail end_session.leaves_no_temporary_file "no temporary file while it ran"
else
  timeout 120 "$WINE_BIN" wineboot --end-session >"$out/end_session-wineboot.log" 2>&1
  for _ in $(seq 300); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$run_pid" 2>/dev/null; then
    fail end_session.leaves_no_temporary_file "still running 30 s after the end of the session"
    kill "$run_pid" 2>/dev/null
  elif [ -n "$(leftovers)" ]; then
    fail end_session.leaves_no_temporary_file "left temporary files: $(leftovers)"
  else
    pass end_session.leaves_no_temporary_file
  fi
fi
wait "$run_pid" 2>/dev/null
# Other cases start from an empty temporary folder.
find "$WINEPREFIX/drive_c/users" -iname 'zep*' -delete 2>/dev/null
