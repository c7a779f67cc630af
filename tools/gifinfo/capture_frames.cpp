/*
 * Writes each frame of a GIF, as the player's first-pass capture paints it, to its own 24-bit BMP
 * file in a directory. The capture returns one wide strip with a cell per frame. Each cell is
 * copied into a single reused bitmap, then encoded and written as frame-000.bmp, frame-001.bmp and
 * so on. A load or write failure prints the exception's message to stderr and returns 1.
 */
#include "capture_frames.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <vector>

#include "animation/frame_capture.h"
#include "gif/gif_image.h"
#include "gif/painter/paint_options.h"
#include "graphics/bitmap.h"
#include "graphics/bmp.h"
#include "graphics/canvas.h"
#include "runtime/file_errors.h"
#include "runtime/synchronize.h"

namespace zephlet {

namespace {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checking the stream after close also catches a failed open or write and the final flush.
  if (!out) throw FileCreateError(path);
}

}  // namespace

int WriteCapturedFrames(const std::string& dir, const std::string& file_name) {
  runtime::SetMainThread();
  // The player adds DirectOption to the unit's defaults before it makes its image.
  DefaultPaintOptions |= DirectOption;
  auto image = std::make_unique<TGIFImage>();
  try {
    image->LoadFromFile(file_name);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  try {
    const FirstPassStrip captured = CaptureFirstPass(*image);
    image.reset();
    graphics::Bitmap cell(captured.width, captured.height, graphics::PixelFormat::k24Bit);
    for (int32_t n = 0; n < captured.captured; ++n) {
      cell.GetCanvas().BitBlt(0, 0, captured.width, captured.height, captured.strip.GetCanvas(),
                              captured.width * n, 0, graphics::kSrcCopy);
      char name[32];
      std::snprintf(name, sizeof name, "/frame-%03d.bmp", static_cast<int>(n));
      WriteFile(dir + name, graphics::WriteBmp24(cell));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace zephlet
