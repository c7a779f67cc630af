/*
 * Checks a file given to play before any window appears and returns a one-line problem text for
 * the user, or empty text when the file passes. It first checks the path's status and size with
 * std::filesystem, then reads backward from the end. The last four bytes give the settings length
 * as a little-endian signed 32-bit count. The settings text ahead of them is parsed for GifSize,
 * and the GIF ahead of the settings must start with the three bytes "GIF". Each piece must start
 * at or after the floor from PayloadFloorOfFile, and only these few bytes are read.
 */
#include "player/player_file_check.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "player/character_file.h"
#include "player/player_settings.h"
#include "player/settings_text.h"

namespace zephlet {
namespace {

// `length` bytes from `start`; false when they cannot be read whole.
bool ReadAt(std::ifstream& file, int64_t start, std::size_t length, std::vector<char>& bytes) {
  bytes.resize(length);
  // Drops the flags of an earlier failed read; while they are set, the seek and the read that
  // follow would do nothing.
  file.clear();
  file.seekg(static_cast<std::streamoff>(start));
  file.read(bytes.data(), static_cast<std::streamsize>(length));
  return static_cast<bool>(file);
}

std::string NotAPlayerFile(const std::string& path, const char* why) {
  return path + ": not a player file (" + why + ")";
}

}  // namespace

std::string PlayerFileProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) return path + ": cannot open: " + ec.message();
  if (fs::is_directory(status)) return path + ": cannot open: it is a folder";
  if (!fs::is_regular_file(status)) return path + ": cannot open: not a regular file";
  const auto size = static_cast<int64_t>(fs::file_size(path, ec));
  if (ec) return path + ": cannot open: " + ec.message();
  std::ifstream file(path, std::ios::binary);
  if (!file) return path + ": cannot open: permission denied or unreadable";
  if (size < 4) return NotAPlayerFile(path, "too short");
  // Integration point: a character file's pieces lie past its signature.
  const int64_t floor = PayloadFloorOfFile(path);

  std::vector<char> bytes;
  if (!ReadAt(file, size - 4, 4, bytes)) return NotAPlayerFile(path, "cannot be read");
  const auto byte = [&bytes](int i) { return uint32_t{static_cast<uint8_t>(bytes[i])}; };
  // The int32_t cast keeps the sign. For example, bytes 10 00 00 00 give 16, and FF FF FF FF give
  // -1, which the next check rejects.
  const int64_t settings_length =
      static_cast<int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
  // The sum is computed in int64_t, so it cannot overflow. For a 10-byte file with a length of
  // 100, the settings would start at -94, which lies below any floor.
  const int64_t settings_start = size - 4 - settings_length;
  if (settings_length <= 0 || settings_start < floor)
    return NotAPlayerFile(path, "no character at its end");
  if (!ReadAt(file, settings_start, static_cast<std::size_t>(settings_length), bytes))
    return NotAPlayerFile(path, "cannot be read");

  const TPlayerSettings settings =
      ParsePlayerSettings(SettingsText(std::string_view(bytes.data(), bytes.size())));
  // For example, settings starting at 500 with a GifSize of 200 put the GIF at 300; it must also
  // not lie below the floor.
  const int64_t gif_start = settings_start - settings.GifSize;
  if (settings.GifSize <= 0 || gif_start < floor)
    return NotAPlayerFile(path, "its settings name no GIF inside it");
  if (!ReadAt(file, gif_start, 3, bytes) || std::memcmp(bytes.data(), "GIF", 3) != 0)
    return NotAPlayerFile(path, "its character is not a GIF");
  return {};
}

}  // namespace zephlet
