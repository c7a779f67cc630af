# Sourced by native_e2e.sh after native_menu_cases.sh: the popup menu's desktop commands of
# the Linux player, in a scratch home. Uses its variables and functions (work, out, zephlet,
# packer, charwin, start_native, open_menu, windows_of, wait_end, pass, fail).
#   desktop.homepage_default_handler   "Homepage": the scratch home's default handler for
#                                      http gets the address
#   desktop.email_default_handler      "Email author" on a hostile e-mail value: the
#                                      handler for mailto gets "mailto:" + the address
#                                      only, escaped, and nothing after its "?"
#   desktop.run_on_startup_writes      "Run on startup": the autostart entry, its Exec line
#                                      quoted by the Desktop Entry rules (a path with
#                                      blanks, quotes and a "$")
#   desktop.run_on_startup_unchecks    the next start shows the check: its click removes
#                                      the entry
#   desktop.save_to_desktop_copies     "Save to desktop": the message, and a copy byte for
#                                      byte, executable, in the XDG desktop folder
#   desktop.wallpaper_settings_page    on an XFCE session (stand-in programs in PATH):
#                                      "Wallpaper" starts its settings program
#   desktop.screen_saver_launch        without a session bus: "Launch" starts
#                                      xdg-screensaver activate
# The menu, with both addresses set and no desktop's settings pages: About, Homepage, Email
# author, Screen Area, Screen Saver, (Wallpaper disabled), Clone, ..., Run on startup, Save to
# desktop, E&xit. Down counts from the top, Up from the bottom.

desk_home=$work/desk-home
mkdir -p "$desk_home/config" "$desk_home/data/applications" "$desk_home/Bureau"
printf 'XDG_DESKTOP_DIR="$HOME/Bureau"\n' >"$desk_home/config/user-dirs.dirs"
# The default handler: appends its argument to a file, one line each.
cat >"$desk_home/handler" <<HANDLER
#!/bin/sh
printf '%s\n' "\$1" >>"$desk_home/opened"
HANDLER
chmod +x "$desk_home/handler"
# Stand-ins for the XFCE settings programs and xdg-screensaver: each notes its call.
mkdir -p "$desk_home/bin"
for program in xfdesktop-settings xfce4-screensaver-preferences xdg-screensaver; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/started"\n' "$program" "$desk_home" >"$desk_home/bin/$program"
  chmod +x "$desk_home/bin/$program"
done
cat >"$desk_home/data/applications/zephlet-test-handler.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Test handler
Exec=$desk_home/handler %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;
NoDisplay=true
ENTRY
cat >"$desk_home/config/mimeapps.list" <<LIST
[Default Applications]
x-scheme-handler/http=zephlet-test-handler.desktop
x-scheme-handler/https=zephlet-test-handler.desktop
x-scheme-handler/mailto=zephlet-test-handler.desktop
LIST

desk_url='http://zephlet.example/pets?a=1&b=2'
desk_email='pip+"x y"@zephlet.example?attach=/etc/passwd&body=hi'
desk_mailto='mailto:pip+%22x%20y%22@zephlet.example'
sed -e "s|^Url=.*|Url=${desk_url//&/\\&}|" -e "s|^Email=.*|Email=${desk_email//&/\\&}|" \
  "$work/menu.ini" >"$work/desk.ini"
# A player file whose path has blanks, quotes and a "$".
desk_file="$work/my \"pet\" \$1"
"$packer" --player "$zephlet" --settings "$work/desk.ini" --gif "$work/walker.gif" \
  --output "$desk_file" 2>"$out/desk-pack.log"
read -r desk_px desk_py _ < <("${charwin[@]}" point "$desk_file")

# Starts the desk player in the scratch home, traced, on the session DESKTOP (default:
# none); sets desk_pid and desk_wid.
start_desk() {
  local saved_px=$menu_px saved_py=$menu_py
  HOME=$desk_home XDG_CONFIG_HOME=$desk_home/config XDG_DATA_HOME=$desk_home/data \
    XDG_CURRENT_DESKTOP=${1:-} ZEPHLET_TRACE=1 start_native desk "$desk_file"
  desk_pid=$run_pid
  desk_wid=$run_wid
  menu_px=$saved_px menu_py=$saved_py
}
# Chooses a menu item by KEYS of xdotool; false when no menu opened.
desk_choose() {
  local px=$menu_px py=$menu_py rc=0
  menu_px=$desk_px menu_py=$desk_py
  open_menu "$desk_pid" "$desk_wid" || rc=1
  menu_px=$px menu_py=$py
  [ $rc -eq 0 ] && xdotool key "$@"
  return $rc
}
# Waits up to 10 s for a line in FILE; false when none came.
desk_wait_line() {
  for _ in $(seq 100); do grep -qxF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
# Ends the desk player by "E&xit".
desk_exit() {
  if desk_choose x; then wait_end "$desk_pid"; else end_status=running; fi
  [ "$end_status" = running ] && kill -KILL "$desk_pid" 2>/dev/null
}
# The Desktop Entry quoting of one argument, then the string escaping of its backslashes.
desk_exec_quote() {
  local a=$1
  if [[ $a =~ [[:space:]\"\'\\\>\<~\|\&\;\$\*\?#\(\)\`] ]]; then
    a=$(printf '%s' "$a" | sed 's/[\\"`$]/\\&/g')
    a="\"$a\""
  fi
  printf '%s' "${a//%/%%}" | sed 's/\\/\\\\/g'
}

start_desk
if [ -z "$desk_wid" ]; then
  fail desk.shown "no window within 60 s (log: $out/desk.log)"
  kill -INT "$desk_pid" 2>/dev/null
else
  if ! desk_choose Down Down Return; then
    fail desktop.homepage_default_handler "no menu after three right clicks"
  elif desk_wait_line "$desk_home/opened" "$desk_url"; then
    pass desktop.homepage_default_handler
  else
    fail desktop.homepage_default_handler "the handler got: $(cat "$desk_home/opened" 2>/dev/null)"
  fi

  if ! desk_choose Down Down Down Return; then
    fail desktop.email_default_handler "no menu after three right clicks"
  elif desk_wait_line "$desk_home/opened" "$desk_mailto"; then
    pass desktop.email_default_handler
  else
    fail desktop.email_default_handler "the handler got: $(cat "$desk_home/opened" 2>/dev/null)"
  fi

  entry="$desk_home/config/autostart/zep$(basename "$desk_file").desktop"
  want_exec="Exec=$(desk_exec_quote "$(readlink -f "$zephlet")") $(desk_exec_quote "$desk_file")"
  if ! desk_choose Up Up Up Return; then
    fail desktop.run_on_startup_writes "no menu after three right clicks"
  else
    for _ in $(seq 100); do [ -f "$entry" ] && break; sleep 0.1; done
    if [ ! -f "$entry" ]; then
      fail desktop.run_on_startup_writes "no entry $entry"
    elif ! grep -qxF -- "$want_exec" "$entry" || ! grep -qx 'Type=Application' "$entry" ||
      ! grep -q '^Name=.' "$entry"; then
      fail desktop.run_on_startup_writes "entry: $(tr '\n' '|' <"$entry") expected: $want_exec"
    else
      pass desktop.run_on_startup_writes
    fi
  fi

  desk_copy="$desk_home/Bureau/$(basename "$desk_file")"
  copied='{"message_box": {"caption": "Save to Desktop", "flags": "0x0", "text": "This program has been copied onto your Desktop."}}'
  if ! desk_choose Up Up Return; then
    fail desktop.save_to_desktop_copies "no menu after three right clicks"
  elif ! desk_wait_line "$out/desk.log" "$copied"; then
    fail desktop.save_to_desktop_copies "no message in the trace (log: $out/desk.log)"
  else
    for _ in $(seq 50); do [ "$(windows_of "$desk_pid")" -gt 1 ] && break; sleep 0.1; done
    xdotool key Return
    if ! cmp -s "$desk_file" "$desk_copy"; then
      fail desktop.save_to_desktop_copies "no equal copy at $desk_copy"
    elif [ ! -x "$desk_copy" ]; then
      fail desktop.save_to_desktop_copies "the copy is not executable"
    else
      pass desktop.save_to_desktop_copies
    fi
  fi
  for _ in $(seq 50); do [ "$(windows_of "$desk_pid")" -eq 1 ] && break; sleep 0.1; done
  desk_exit

  # The next start shows the check: a click unchecks it and removes the entry. This start is
  # on an XFCE session with the stand-ins, and no session bus: Wallpaper is offered, after
  # Screen Saver.
  PATH="$desk_home/bin:$PATH" DBUS_SESSION_BUS_ADDRESS=unix:path=$desk_home/no-bus \
    start_desk XFCE
  if [ -z "$desk_wid" ]; then
    fail desktop.run_on_startup_unchecks "no window at the second start (log: $out/desk.log)"
  elif [ ! -f "$entry" ]; then
    fail desktop.run_on_startup_unchecks "no entry to start with"
  elif ! desk_choose Up Up Up Return; then
    fail desktop.run_on_startup_unchecks "no menu after three right clicks"
  else
    for _ in $(seq 100); do [ -f "$entry" ] || break; sleep 0.1; done
    if [ -f "$entry" ]; then
      fail desktop.run_on_startup_unchecks "the entry is still there: not checked at the start"
    else
      pass desktop.run_on_startup_unchecks
    fi
  fi
  if [ -n "$desk_wid" ]; then
    if ! desk_choose Down Down Down Down Down Down Return; then
      fail desktop.wallpaper_settings_page "no menu after three right clicks"
    elif desk_wait_line "$desk_home/started" "xfdesktop-settings "; then
      pass desktop.wallpaper_settings_page
    else
      fail desktop.wallpaper_settings_page "started: $(cat "$desk_home/started" 2>/dev/null)"
    fi
    # Screen Saver's submenu opens on its first item, Launch.
    if ! desk_choose Down Down Down Down Down Right Return; then
      fail desktop.screen_saver_launch "no menu after three right clicks"
    elif desk_wait_line "$desk_home/started" "xdg-screensaver activate"; then
      pass desktop.screen_saver_launch
    else
      fail desktop.screen_saver_launch "started: $(cat "$desk_home/started" 2>/dev/null)"
    fi
    desk_exit
  fi
fi
