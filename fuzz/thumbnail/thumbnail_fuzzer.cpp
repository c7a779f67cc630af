// Fuzzes the thumbnailer as a file manager runs it on any downloaded file: the bytes as
// a file whose character is read from its end, its GIF walked for the pixel budget,
// composed, scaled and encoded; and the bytes as a GIF on their own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "character_thumbnail.h"
#include "gif_budget.h"
#include "png_image.h"

namespace {

void Thumbnail(const std::vector<uint8_t>& gif, int32_t size) {
  using namespace zephlet::thumbnail;
  try {
    EncodePng(ScaleToFit(FirstComposedFrame(gif), size));
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zephlet::thumbnail;
  const std::vector<uint8_t> bytes(data, data + size);
  const int32_t fit = size > 0 ? 1 + data[0] % 64 : 16;
  GifPixelCount(bytes);
  Thumbnail(bytes, fit);

  static const std::string kPath = [] {
    char name[] = "/tmp/thumbnail-fuzz-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) std::fclose(fdopen(fd, "wb"));
    return std::string(name);
  }();
  std::FILE* f = std::fopen(kPath.c_str(), "wb");
  if (f == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  try {
    Thumbnail(ReadCharacterGif(kPath), fit);
  } catch (const std::exception&) {
  }
  return 0;
}
