#!/usr/bin/env bash
# End-to-end test of the Debian package, as a user meets it: installs
# build/package/zephlet_*.deb with apt-get (scripts/package.sh builds it), uses the
# installed programs on a private Xvfb display as a desktop would, then purges the
# package and finds none of its files left. Runs as root (as CI does).
# usage: package_e2e.sh [DEB]
# Prints one line per case and closes with "package e2e: N passed, N failed".
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
deb=${1:-$(ls "$root"/build/package/zephlet_*.deb 2>/dev/null | head -n 1)}
python=/usr/bin/python3
passed=0
failed=0
pass() { echo "PASS package.$1"; passed=$((passed + 1)); }
fail() { echo "FAIL package.$1: $2"; failed=$((failed + 1)); }
summary() { echo "package e2e: $passed passed, $failed failed"; }
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  fail deb "no package in build/package (run scripts/package.sh)"
  summary
  exit 1
fi
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")

work=$(mktemp -d /tmp/zephlet-package-e2e-XXXXXX)
xvfb_pid=
player_pid=
cleanup() {
  [ -n "$player_pid" ] && kill -KILL "$player_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Whether the newest zephlet shows a window within 30 s with FILE on its command line;
# sets player_pid.
player_shows() {
  for _ in $(seq 150); do
    player_pid=$(pgrep -n -x zephlet)
    if [ -n "$player_pid" ] && xdotool search --onlyvisible --pid "$player_pid" >/dev/null 2>&1; then
      tr '\0' ' ' <"/proc/$player_pid/cmdline" | grep -q "$1"
      return
    fi
    sleep 0.2
  done
  return 1
}

# Ends the player that player_shows found, waiting up to 5 s for it to go.
end_player() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null
  for _ in $(seq 50); do [ -n "$player_pid" ] && kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
  player_pid=
}

# What the package may leave: every path under these folders.
snapshot() {
  find /usr /etc /var/lib/dpkg/info /opt -xdev 2>/dev/null | sort
}

# Not installed before: the file list then is the machine as it was.
if dpkg -s zephlet >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq zephlet >/dev/null 2>&1
fi
snapshot >"$work/before.txt"

# 1. Installs as a user installs it.
if DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/install.log" 2>&1; then
  pass install
else
  fail install "apt-get install failed: $(tail -n 3 "$work/install.log")"
  summary
  exit 1
fi

# 2. The programs answer --version with the package's version.
version=$(dpkg-deb -f "$deb" Version)
for program in zephlet zephlet-pack zephlet-gifinfo; do
  got=$("$program" --version 2>&1)
  if [ "$got" = "$program $version" ]; then pass "version.$program"; else
    fail "version.$program" "said '$got'"
  fi
done

# 3. The character type, from the name and, renamed without extension, from the content.
example=/usr/share/zephlet/examples/walker.zephlet
type=application/x-zephlet-character
cp "$example" "$work/walker"
content_type() { gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/^ *standard::content-type: //p'; }
got=$(content_type "$example")
if [ "$got" = "$type" ]; then pass mime.by-name; else fail mime.by-name "gio says '$got'"; fi
got=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$example" 2>/dev/null)
if [ "$got" = "$type" ]; then pass mime.xdg-mime; else fail mime.xdg-mime "xdg-mime says '$got'"; fi
got=$(content_type "$work/walker")
if [ "$got" = "$type" ]; then pass mime.by-content; else fail mime.by-content "gio says '$got'"; fi

# 4. What is installed passes the desktop's validators, and the manual page shows.
entries=$(dpkg -L zephlet | grep '^/usr/share/applications/.*\.desktop$')
[ -n "$entries" ] || fail desktop-file-validate "the package holds no desktop entry"
for entry in $entries; do
  if out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ]; then
    pass "desktop-file-validate.$(basename "$entry")"
  else
    fail "desktop-file-validate.$(basename "$entry")" "$out"
  fi
done
if out=$(appstreamcli validate --no-net /usr/share/metainfo/org.zephlet.Zephlet.metainfo.xml 2>&1); then
  pass appstream-validate
else
  fail appstream-validate "$(tail -n 5 <<<"$out")"
fi
if MANPAGER=cat MANWIDTH=80 man zephlet 2>/dev/null | grep -q 'zephlet - show an animated desktop character'; then
  pass man.zephlet
else
  fail man.zephlet "no page"
fi
for page in zephlet-pack zephlet-gifinfo; do
  if MANPAGER=cat man "$page" 2>/dev/null | grep -q "^NAME"; then pass "man.$page"; else
    fail "man.$page" "no page"
  fi
done

# 5. The thumbnailer entry's command, run as a file manager runs it (%s size, %i input,
# %o output), draws the first composed frame, transparent around it: for the character
# file, a Linux player file and a Windows one (a stand-in program of a few bytes).
exec_line=$(sed -n 's/^Exec=//p' /usr/share/thumbnailers/zephlet.thumbnailer)
gifinfo_frames="$work/frames"
mkdir -p "$gifinfo_frames"
zephlet-gifinfo --frames "$gifinfo_frames" "$root/examples/walker/walker.gif" >/dev/null
zephlet-pack --player /usr/bin/zephlet --settings "$root/examples/walker/character.ini" \
  --gif "$root/examples/walker/walker.gif" --output "$work/walker-linux" >/dev/null
printf 'MZ\220\0\3\0\0\0' >"$work/stand-in.exe"
zephlet-pack --player "$work/stand-in.exe" --settings "$root/examples/walker/character.ini" \
  --gif "$root/examples/walker/walker.gif" --output "$work/walker-windows.exe" >/dev/null
for input in "$example" "$work/walker" "$work/walker-linux" "$work/walker-windows.exe"; do
  name=thumbnail.$(basename "$input")
  cmd=${exec_line//%s/256}
  cmd=${cmd//%i/\'$input\'}
  cmd=${cmd//%o/\'$work/thumb.png\'}
  rm -f "$work/thumb.png"
  if ! (cd "$work" && env -i PATH=/usr/bin:/bin sh -c "$cmd") 2>"$work/thumb.err"; then
    fail "$name" "the command failed: $(cat "$work/thumb.err")"
    continue
  fi
  if out=$("$python" - "$work/thumb.png" "$gifinfo_frames/frame-000.bmp" <<'PY'
import sys
from PIL import Image
thumb = Image.open(sys.argv[1])
frame = Image.open(sys.argv[2]).convert("RGB")
if thumb.mode != "RGBA" or thumb.size != frame.size:
    sys.exit("thumbnail is %s %s, frame %s" % (thumb.mode, thumb.size, frame.size))
w, h = thumb.size
if any(thumb.getpixel(p)[3] != 0 for p in [(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)]):
    sys.exit("not transparent around the character")
white = Image.new("RGBA", thumb.size, (255, 255, 255, 255))
shown = Image.alpha_composite(white, thumb).convert("RGB")
diff = sum(1 for a, b in zip(shown.getdata(), frame.getdata()) if a != b)
opaque = sum(1 for p in thumb.getdata() if p[3] == 255)
if diff or not opaque:
    sys.exit("%d pixels differ from the first composed frame (%d opaque)" % (diff, opaque))
PY
  ); then pass "$name"; else fail "$name" "$out"; fi
done
# Asked for a smaller size, it scales down and keeps the proportions.
cmd=${exec_line//%s/48}
cmd=${cmd//%i/\'$example\'}
cmd=${cmd//%o/\'$work/small.png\'}
size=$(sh -c "$cmd" && "$python" -c "from PIL import Image; print('%dx%d' % Image.open('$work/small.png').size)")
if [ "$size" = 48x48 ]; then pass thumbnail.scaled; else fail thumbnail.scaled "size '$size'"; fi
# A program that holds no character (the stand-in and the player itself) gets none: the
# command fails and writes nothing.
for input in "$work/stand-in.exe" /usr/bin/zephlet; do
  name=thumbnail.refuses.$(basename "$input")
  cmd=${exec_line//%s/256}
  cmd=${cmd//%i/\'$input\'}
  cmd=${cmd//%o/\'$work/none.png\'}
  rm -f "$work/none.png"
  if (cd "$work" && env -i PATH=/usr/bin:/bin sh -c "$cmd") 2>/dev/null; then
    fail "$name" "the command succeeded"
  elif [ -e "$work/none.png" ]; then
    fail "$name" "it wrote $work/none.png"
  else
    pass "$name"
  fi
done

# A user of our own: no choice of handler but the machine's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
unset XDG_CURRENT_DESKTOP XDG_DATA_DIRS XDG_CONFIG_DIRS

# 6. Programs stay with their own handlers: the package claims its character type and
# nothing else, so a double click on setup.exe never reaches the player. Asked as
# xdg-open asks (xdg-mime) and as GIO's file managers ask (the default and every
# registered application), alone and beside a Wine entry. The Wine entry lies in a data
# folder after /usr/share, so the package's entries would come first if they claimed
# these types.
program_types="application/x-ms-dos-executable application/x-msdownload
  application/vnd.microsoft.portable-executable application/x-executable"
gio_default() { gio mime "$1" 2>/dev/null | sed -n 's/^Default application for .*: //p'; }
gio_registered() {
  gio mime "$1" 2>/dev/null | sed -n '/^Registered applications:/,/^Recommended applications:/p' |
    sed -n 's/^\t//p'
}
wine_dir="$work/wine"
mkdir -p "$wine_dir/applications"
cat >"$wine_dir/applications/wine.desktop" <<'EOF'
[Desktop Entry]
Type=Application
Name=Wine Windows Program Loader
Exec=wine start /unix %f
NoDisplay=true
MimeType=application/x-ms-dos-executable;application/x-msdownload;application/vnd.microsoft.portable-executable;application/x-executable;
EOF
update-desktop-database "$wine_dir/applications"
for wine in none beside; do
  dirs=/usr/local/share:/usr/share
  [ "$wine" = beside ] && dirs=$dirs:$wine_dir
  for mime in $program_types; do
    name="program-handler.$wine-wine.${mime#application/}"
    by_xdg=$(XDG_DATA_DIRS=$dirs xdg-mime query default "$mime" 2>/dev/null)
    by_gio=$(XDG_DATA_DIRS=$dirs gio_default "$mime")
    registered=$(XDG_DATA_DIRS=$dirs gio_registered "$mime" | tr '\n' ' ')
    said="xdg-mime '$by_xdg', gio '$by_gio', registered '$registered'"
    if grep -qi zephlet <<<"$by_xdg $by_gio $registered"; then
      fail "$name" "$said"
    elif [ "$wine" = beside ] && { [ "$by_xdg" != wine.desktop ] || [ "$by_gio" != wine.desktop ]; }; then
      fail "$name" "$said, not Wine's entry"
    else
      pass "$name"
    fi
  done
done
# The machine's MIME cache names the package's entries for the character type alone.
claims=$(grep -i zephlet /usr/share/applications/mimeinfo.cache 2>/dev/null | cut -d= -f1 | tr '\n' ' ')
if [ "$claims" = "$type " ]; then pass claims.character-type-only; else
  fail claims.character-type-only "the MIME cache names Zephlet for '$claims'"
fi

# 7. Opening the character file the desktop's way plays it: a window of the player shows.
n=$((200 + RANDOM % 300))
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$n"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
handler=$(gio mime "$type" 2>/dev/null | sed -n 's/^Default application for .*: //p')
if [ "$handler" = org.zephlet.Zephlet.desktop ]; then pass open.default-handler; else
  fail open.default-handler "gio mime says '$handler'"
fi
handler=$(xdg-mime query default "$type" 2>/dev/null)
if [ "$handler" = org.zephlet.Zephlet.desktop ]; then pass open.xdg-mime-default; else
  fail open.xdg-mime-default "xdg-mime says '$handler'"
fi
gio open "$example" >"$work/open.log" 2>&1
if player_shows "$example"; then
  pass open.plays
else
  fail open.plays "no player window (gio: $(cat "$work/open.log"))"
fi
end_player

# 8. "Open With" for a player file: GIO registers Zephlet for no program type, so what a
# file manager's "Open With" offers it from is its list of all applications: GIO's
# applications that are shown and take a file. From there, launched with a Windows
# and with a Linux player file, the entry plays the file's character.
for input in "$work/walker-windows.exe" "$work/walker-linux"; do
  name=open-with.$(basename "$input")
  if ! out=$("$python" - "$input" 2>&1 <<'PY'
import sys
from gi.repository import Gio
path = sys.argv[1]
info = Gio.File.new_for_path(path).query_info("standard::content-type", 0, None)
mime = info.get_content_type()
ours = [a for a in Gio.AppInfo.get_all() if a.get_id() == "org.zephlet.Zephlet.desktop"]
if not ours or not ours[0].should_show() or not ours[0].supports_files():
    sys.exit("Zephlet is not among all applications that take a file")
if any(a.get_id().startswith("org.zephlet.") for a in Gio.AppInfo.get_all_for_type(mime)):
    sys.exit("GIO registers Zephlet for %s" % mime)
PY
  ); then
    fail "$name" "$out"
    continue
  fi
  gio launch /usr/share/applications/org.zephlet.Zephlet.desktop "$input" >"$work/open-with.log" 2>&1
  if player_shows "$input"; then
    pass "$name"
  else
    fail "$name" "no player window (gio: $(cat "$work/open-with.log"))"
  fi
  end_player
done

# 9. The menu entry, started without a file, asks for a character; Cancel ends it.
gio launch /usr/share/applications/org.zephlet.Zephlet.desktop >"$work/launch.log" 2>&1
chooser=
for _ in $(seq 150); do
  chooser=$(xdotool search --onlyvisible --name '^Choose a character$' 2>/dev/null | head -n 1)
  [ -n "$chooser" ] && break
  sleep 0.2
done
player_pid=$(pgrep -n -x zephlet)
if [ -n "$chooser" ]; then pass menu.chooser; else
  fail menu.chooser "no file chooser (gio: $(cat "$work/launch.log"))"
fi
if [ -n "$chooser" ] && [ -n "$player_pid" ]; then
  xdotool windowfocus --sync "$chooser" key Escape 2>/dev/null
  for _ in $(seq 100); do kill -0 "$player_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$player_pid" 2>/dev/null; then fail menu.cancel "still running after Cancel"; else
    pass menu.cancel
  fi
fi
[ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null
player_pid=
kill "$xvfb_pid" 2>/dev/null
xvfb_pid=

# 10. Purged, it leaves nothing: the file list is the one before installing.
if DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq zephlet >"$work/purge.log" 2>&1; then
  pass purge
else
  fail purge "$(tail -n 3 "$work/purge.log")"
fi
snapshot >"$work/after.txt"
if left=$(diff "$work/before.txt" "$work/after.txt"); then pass purge.no-trace; else
  fail purge.no-trace "$(head -n 20 <<<"$left")"
fi
summary
[ "$failed" -eq 0 ]
