/*
 * Finds the shared GIF suites, lists their files, and tells the reader's own message texts apart
 * from any other error text. SuitesDir and GifFilesIn return empty results instead of failing when
 * a folder is absent, and the tests turn that into a skip or an assertion.
 */
#include "gif/suites/suite_files.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "gif/gif_error.h"

namespace zephlet::suites {

namespace fs = std::filesystem;

fs::path SuitesDir() {
  const char* shared = std::getenv("ZEPHLET_SHARED");
  // Unset variable and missing folder both give an empty path, so callers only test empty().
  if (shared == nullptr) return {};
  fs::path dir = fs::path(shared) / "gif-suites";
  return fs::is_directory(dir) ? dir : fs::path();
}

std::vector<fs::path> GifFilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".gif") {
      files.push_back(entry.path());
    }
  }
  // directory_iterator order is unspecified; sorting makes the file order the same on every run.
  std::sort(files.begin(), files.end());
  return files;
}

bool IsReaderMessage(const std::string& message) {
  using namespace gif_msg;
  static const std::array<const char*, 18> kMessages = {
      kInvalidSignature,   kPrematureEnd,      kCircularTable,          kUnknownBlockType,
      kImageExceedsScreen, kBitBufferUnderrun, kInvalidTrailer,         kInvalidColorIndex,
      kEmptyColorTable,    kUnsupportedObject, kUnknownExtension,       kUnsupportedAppBlockSize,
      kInvalidData,        kInvalidIntroducer, kExtensionLabelMismatch, kInvalidCodeSize,
      kWriteNotSupported,  kOverReadBudget};
  // The std::string operand makes each comparison by content, not by pointer. The out-of-memory
  // text is taken from an error object, not a listed constant.
  return std::find(kMessages.begin(), kMessages.end(), message) != kMessages.end() ||
         message == OutOfMemoryError().what();
}

}  // namespace zephlet::suites
