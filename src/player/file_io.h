// Whole-file reads and writes, and the player's temporary files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/file_exists.h"

namespace zephlet {

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
// A file open for reading or writing, closed when dropped.
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Creates (or truncates) `path` and writes `bytes`; FileCreateError when the
// file cannot be created or written whole.
void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes);

// Writes `bytes` to a file just made and closes it; FileCreateError with `path`
// when they are not written whole.
void WriteAndClose(UniqueFile file, const std::string& path, std::span<const uint8_t> bytes);

// Closes a file just written; FileCreateError with `path` when that fails.
void CloseWritten(UniqueFile file, const std::string& path);

// Reads the whole file; FileOpenError when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

using runtime::FileExists;

// Deletes the file when it exists; false when it stays.
bool DeleteFileIfExists(const std::string& path);

}  // namespace zephlet
