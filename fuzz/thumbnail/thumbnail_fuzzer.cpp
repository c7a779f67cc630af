// Fuzzes the thumbnailer as a file manager runs it on any downloaded file: the bytes as
// a file whose character is read from its end up to its first picture within the
// thumbnail's read budget, composed, scaled and encoded; and the bytes as a GIF on their
// own, whose read must stay within that budget.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "character_thumbnail.h"
#include "gif/gif_limits.h"
#include "gif/stream.h"
#include "png_image.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void Thumbnail(zephlet::TGIFImage& image, int32_t size) {
  using namespace zephlet::thumbnail;
  try {
    EncodePng(ScaleToFit(FirstComposedFrame(image), size));
  } catch (const std::exception&) {
  }
}

// The read stays in the thumbnail's budget and ends at the first picture.
void CheckRead(const zephlet::TGIFImage& image) {
  Check(image.ReadCost() <= zephlet::kThumbnailReadBudget);
  const int count = image.Frames().Count();
  for (int i = 0; i + 1 < count; ++i) Check(image.Frames()[i].IsEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zephlet::thumbnail;
  const std::vector<uint8_t> bytes(data, data + size);
  const int32_t fit = size > 0 ? 1 + data[0] % 64 : 16;
  {
    const std::unique_ptr<zephlet::TGIFImage> image = NewThumbnailImage();
    zephlet::ByteViewStream stream(bytes);
    try {
      image->LoadFromStream(stream);
    } catch (const std::exception&) {
    }
    CheckRead(*image);
    Thumbnail(*image, fit);
  }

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
    const std::unique_ptr<zephlet::TGIFImage> image = ReadCharacterImage(kPath);
    CheckRead(*image);
    Thumbnail(*image, fit);
  } catch (const std::exception&) {
  }
  return 0;
}
