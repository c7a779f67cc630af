#!/bin/sh
# Fails when a file includes a layer above its own. Dependencies point downwards:
#   player/ -> animation/ movement/ sound/ menu/ -> character/ -> gif/ graphics/ runtime/
#   (player/ and the subsystems also see platform/, through platform.h)
# and only the backends include their own folder. The character format and the form
# know no system: only the Windows entry (player/winmain.cpp) asks which one it is on.
#   check_layers.sh SRC_DIR
set -u
src=${1:?usage: check_layers.sh SRC_DIR}
status=0
# check FOLDER PATTERN WHY: no file below FOLDER may include a header matching PATTERN.
check() {
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($2)/" "$src/$1" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "$1 must not include $2 ($3):"
    echo "$hits"
    status=1
  fi
}
for subsystem in animation movement sound menu; do
  check "$subsystem" "player" "the form is above the subsystems"
  check "$subsystem" "platform/win32|platform/headless" "subsystems see only platform.h"
done
for subsystem in animation movement sound menu; do
  for other in animation movement sound menu; do
    [ "$subsystem" = "$other" ] || check "$subsystem" "$other" "subsystems are side by side"
  done
done
for low in gif graphics runtime; do
  check "$low" "player|animation|movement|sound|menu|platform|character" "a lower layer"
done
check platform "character" "the platform is below the character format"
check character "player|animation|movement|sound|menu|platform" \
  "the character format needs gif, graphics and runtime only"
for folder in character player; do
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif).*_WIN32" "$src/$folder" \
    2>/dev/null | grep -v "^$src/player/winmain\.cpp:")
  if [ -n "$hits" ]; then
    echo "$folder must not ask for the system (only player/winmain.cpp may):"
    echo "$hits"
    status=1
  fi
done
check player "platform/win32|platform/headless" "the form sees only platform.h"
[ "$status" -eq 0 ] && echo "layers: every include points downwards"
exit "$status"
