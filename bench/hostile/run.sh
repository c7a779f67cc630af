#!/usr/bin/env bash
# Measures the tools on the hostile files: processor time (user + system) and largest
# resident size of each, from /usr/bin/time -v. The target: at most 1 s and 160 MB each.
#
# usage: bench/hostile/run.sh BUILD_DIR [CASE...]
#   BUILD_DIR holds tools/thumbnail/zephlet-thumbnailer, tools/pack/zephlet-pack and
#   src/player/zephlet (the Linux player: `zephlet FILE` checks FILE first and exits 1 on
#   a refusal); a tool that is not built is left out. CASE: names of make_hostile.py's
#   cases (all by default). The files are written to $HOSTILE_DIR (default /tmp/hostile).
set -u
build=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
dir=${HOSTILE_DIR:-/tmp/hostile}
mkdir -p "$dir"
cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
  mapfile -t cases < <(python3 -c "import sys; sys.path.insert(0, '$here'); import make_hostile; print('\n'.join(make_hostile.CASES))")
fi
python3 "$here/make_hostile.py" "$dir" "${cases[@]}" || exit 2

thumbnailer=$build/tools/thumbnail/zephlet-thumbnailer
pack=$build/tools/pack/zephlet-pack
player=$build/src/player/zephlet

# One tool a line: its name, the program it needs, and its command on case $1 (in $dir).
tool_command() {
  case $1 in
    thumbnailer) echo "$thumbnailer -s 256 $dir/$2.zephlet $dir/$2.png" ;;
    pack) echo "$pack --settings $dir/$2.ini --gif $dir/$2.gif $( [ -f "$dir/$2.rgn" ] && echo "--regions $dir/$2.rgn") --output $dir/$2.out.zephlet" ;;
    check) echo "env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 $player $dir/$2.zephlet" ;;
  esac
}
tools=()
[ -x "$thumbnailer" ] && tools+=(thumbnailer)
[ -x "$pack" ] && tools+=(pack)
[ -x "$player" ] && tools+=(check)

printf '%-22s %-12s %8s %8s  %s\n' file tool seconds MB outcome
for name in "${cases[@]}"; do
  for tool in "${tools[@]}"; do
    log=$dir/$name.$tool.time
    # shellcheck disable=SC2046
    /usr/bin/time -v -o "$log" $(tool_command "$tool" "$name") >"$dir/$name.$tool.out" 2>&1
    status=$?
    user=$(sed -n 's/.*User time (seconds): //p' "$log")
    system=$(sed -n 's/.*System time (seconds): //p' "$log")
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
    why=$(grep -v '^$' "$dir/$name.$tool.out" | head -n 1 | sed "s|$dir/||g" | cut -c 1-100)
    printf '%-22s %-12s %8.2f %8.1f  exit %d %s\n' "$name" "$tool" \
      "$(awk "BEGIN { print $user + $system }")" "$(awk "BEGIN { print $rss / 1024 }")" \
      "$status" "$why"
  done
done
