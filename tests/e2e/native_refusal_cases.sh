# Sourced by native_e2e.sh: hostile character files given to `zephlet FILE`, each refused
# with one line on standard error and status 1 before anything of its size is held. Uses
# its variables (work, zephlet) and check_refusal, pass and fail.
#
#   refuses_a_sparse_settings_text     a 4 GiB file (a hole on disk) ending in 2^31 - 1
#   refuses_a_gif_beyond_the_file      GifSize 2^31 - 1 in a small file
#   refuses_a_gif_without_frames
#   refuses_a_sparse_file_under_600_mb the first under `ulimit -v 600000`: a refusal, not
#                                      an abort. Needs a player built without the address
#                                      sanitizer, which reserves far more address space at
#                                      start: ZEPHLET_PLAIN_PLAYER names one, or the player
#                                      under test is one.

# Writes a character file: PIECES (printf %b) then SETTINGS (printf %b) and its length.
hostile_file() {
  local path=$1 pieces=$2 settings=$3 n
  n=$(printf '%b' "$settings" | wc -c)
  { printf '%b' "$pieces"; printf '%b' "$settings"
    printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((n & 255)) $((n >> 8 & 255)) 0 0)"; } >"$path"
}

sparse=$work/sparse-settings.exe
truncate -s $((4 << 30)) "$sparse" && printf '\377\377\377\177' >>"$sparse"
check_refusal refuses_a_sparse_settings_text \
  "zephlet: $sparse: not a player file (its settings text is longer than 1 MiB)" \
  "$zephlet" "$sparse"

hostile_file "$work/gif-beyond.exe" 'GIF89a' '[Gif]\r\nGifSize=2147483647\r\n'
check_refusal refuses_a_gif_beyond_the_file \
  "zephlet: $work/gif-beyond.exe: not a player file (its settings name no GIF inside it)" \
  "$zephlet" "$work/gif-beyond.exe"

hostile_file "$work/no-frames.exe" 'GIF89a\001\000\001\000\000\000\000;' '[Gif]\r\nGifSize=14\r\n'
check_refusal refuses_a_gif_without_frames \
  "zephlet: $work/no-frames.exe: not a player file (its GIF has no frames)" \
  "$zephlet" "$work/no-frames.exe"

plain_player=${ZEPHLET_PLAIN_PLAYER:-}
if [ -z "$plain_player" ] && ! grep -qa __asan_init "$zephlet"; then plain_player=$zephlet; fi
if [ -n "$plain_player" ]; then
  # shellcheck disable=SC2016
  check_refusal refuses_a_sparse_file_under_600_mb \
    "zephlet: $sparse: not a player file (its settings text is longer than 1 MiB)" \
    bash -c 'ulimit -v 600000 && exec "$0" "$1"' "$plain_player" "$sparse"
else
  echo "SKIP native.refuses_a_sparse_file_under_600_mb: the player is built with the address" \
    "sanitizer and ZEPHLET_PLAIN_PLAYER names no other"
fi
rm -f "$sparse"
