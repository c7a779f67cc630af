#include "character/character_file.h"

#include <algorithm>

namespace zephlet {

bool HasCharacterFileSignature(std::span<const uint8_t> head) {
  return head.size() >= kCharacterFileSignature.size() &&
         std::equal(kCharacterFileSignature.begin(), kCharacterFileSignature.end(), head.begin());
}

int64_t PayloadFloor(std::span<const uint8_t> head) {
  return HasCharacterFileSignature(head) ? static_cast<int64_t>(kCharacterFileSignature.size()) : 0;
}

std::vector<uint8_t> MakeCharacterFile(std::span<const uint8_t> payload) {
  // Sized once and filled by copies: g++ 12 at -O2 misreads an insert behind the
  // signature as a copy out of bounds.
  std::vector<uint8_t> file(kCharacterFileSignature.size() + payload.size());
  std::copy(kCharacterFileSignature.begin(), kCharacterFileSignature.end(), file.begin());
  std::copy(payload.begin(), payload.end(),
            file.begin() + static_cast<std::ptrdiff_t>(kCharacterFileSignature.size()));
  return file;
}

}  // namespace zephlet
