/*
 * Prints each decode outcome as a readable label and reads a whole file into a byte vector.
 */
#include "gif/oracle/decoded_gif.h"

#include <fstream>
#include <iterator>

namespace zephlet::oracle {

std::ostream& operator<<(std::ostream& out, DecodeOutcome outcome) {
  switch (outcome) {
    case DecodeOutcome::kLoaded:
      return out << "loaded";
    case DecodeOutcome::kGifError:
      return out << "GIFException";
    case DecodeOutcome::kOutOfMemory:
      return out << "out of memory";
    case DecodeOutcome::kOtherError:
      return out << "other error";
  }
  // Reached only by a value outside the four enumerators, which prints nothing.
  return out;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Binary mode and istreambuf_iterator keep every byte unchanged; a file that cannot be opened
  // yields an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

}  // namespace zephlet::oracle
