/*
 * Writes and reads whole files through stdio and reports each failure by throwing the runtime's
 * file errors, which carry the path; deleting is the one call that answers with a bool instead.
 */
#include "player/file_io.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "runtime/file_errors.h"

namespace zephlet {

void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes) {
  // An empty path counts as a failed open, so it throws instead of being passed to fopen.
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
  if (f == nullptr) throw FileCreateError(path);
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed before the write result is checked, so it is not left open when this
  // throws; a failed close counts as a failed write too.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) throw FileCreateError(path);
}

void WriteAndClose(UniqueFile file, const std::string& path, std::span<const uint8_t> bytes) {
  if (!file) throw FileCreateError(path);
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
    throw FileCreateError(path);
  CloseWritten(std::move(file), path);
}

void CloseWritten(UniqueFile file, const std::string& path) {
  // release() hands the pointer to fclose, so FileCloser does not close it a second time.
  if (!file || std::fclose(file.release()) != 0) throw FileCreateError(path);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) throw FileOpenError(path);
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  // ferror tells a read error apart from a normal end of file.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw FileOpenError(path);
  return bytes;
}

bool DeleteFileIfExists(const std::string& path) {
  if (!FileExists(path)) return true;
  std::error_code ec;
  return std::filesystem::remove(path, ec) && !ec;
}

}  // namespace zephlet
