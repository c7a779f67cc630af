// Frame bitmaps, masks and palettes: how they are built, cached and dropped.
#include "gif/frame_bitmap.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <vector>

#include "gif/dib_writer.h"
#include "gif/extensions.h"
#include "gif/gif_image.h"
#include "gif/sub_image.h"
#include "graphics/floyd_steinberg.h"
#include "graphics/mask_bits.h"
#include "graphics/web_cube.h"

namespace zephlet {

namespace {

// Above this many pixels the new bitmap object is made 1 bit deep before its DIB arrives,
// so that no screen-deep bitmap of full size is made in between.
constexpr uint32_t kOneBitStepPixels = 500000;

// Atomic, so the setter and readers on other threads don't race; IsDithering reads it on each
// call, so a change affects only palettes and bitmaps built afterwards.
std::atomic<int> display_color_depth{32};

// Copies the entries in index order into plain triples; an empty map gives an empty vector. This
// serves both as palette input and as the ditherer's colour lookup.
std::vector<graphics::Rgb> ColorsOf(const TGIFColorMap& map) {
  std::vector<graphics::Rgb> colors;
  colors.reserve(static_cast<size_t>(map.EntryCount()));
  for (int i = 0; i < map.EntryCount(); ++i) {
    const GIFColor c = map.Entry(i);
    colors.push_back({c.Red, c.Green, c.Blue});
  }
  return colors;
}

// Row y of the frame's indices, FrameWidth bytes; rows the pixel data does not reach
// read as index 0 (the data always covers the frame unless its size was changed).
std::span<const uint8_t> IndexRow(const TGIFSubImage& frame, int32_t y,
                                  std::vector<uint8_t>& spare) {
  // Widened to 64 bits so y * width cannot overflow: with y = 40000 and width = 65535 the product
  // passes the int32 range.
  const int64_t width = frame.FrameWidth;
  const int64_t offset = int64_t{y} * width;
  const uint8_t* pixels = frame.Pixels();
  // When the whole row lies inside the data, the span points straight into it and nothing is
  // copied.
  if (pixels != nullptr && offset + width <= frame.PixelCount()) {
    return {pixels + offset, static_cast<size_t>(width)};
  }
  // spare is the caller's reused buffer, zero-filled so that bytes past the data read as index 0;
  // the returned span stays valid only until the next call refills it.
  spare.assign(static_cast<size_t>(width), 0);
  // A row that starts inside the data but runs past its end keeps its leading bytes: width 10 with
  // 95 pixels and y = 9 gives offset 90, so 5 bytes are copied and 5 stay 0.
  if (pixels != nullptr && offset < frame.PixelCount()) {
    std::copy(pixels + offset, pixels + frame.PixelCount(), spare.begin());
  }
  return spare;
}

// The bitmap of a frame: its DIB rows from the indices as they are (direct) or dithered
// onto the web cube, and the mask when one is wanted and a pixel is transparent.
std::unique_ptr<graphics::Bitmap> BuildBitmap(TGIFSubImage& frame, bool dithered) {
  TGIFImage* image = frame.Image();
  const int32_t width = frame.FrameWidth;
  const int32_t height = frame.FrameHeight;
  auto bitmap = std::make_unique<graphics::Bitmap>();
  // The product is taken in 32 unsigned bits: 1000 x 600 = 600000 passes 500000, so the 1-bit step
  // is taken.
  if (uint32_t(frame.FrameWidth) * uint32_t(frame.FrameHeight) > kOneBitStepPixels) {
    bitmap->SetPixelFormat(graphics::PixelFormat::k1Bit);
  }
  // An empty frame gets only its palette and size: no rows are written, no mask is built and
  // MaskWanted is left as it was.
  if (frame.IsEmpty()) {
    bitmap->SetPalette(graphics::CopyPalette(frame.FramePalette()));
    bitmap->SetSize(width, height);
    return bitmap;
  }

  // Rows are filled through RowPointer and committed to the bitmap only after the loop; if an
  // exception escapes, the local bitmap is destroyed with it.
  TDIBWriter writer(*bitmap, frame.FramePalette(), height, width, kDIBFormat8Bit);

  const bool mask_wanted = frame.MaskWanted && frame.HasTransparency;
  // Cleared before building, whether a mask results or not, so MaskReady does not rebuild again;
  // FreeFrameMask sets it back.
  frame.MaskWanted = false;
  std::optional<graphics::MaskBits> mask;
  std::optional<uint8_t> transparent;
  // Both are set together, so *transparent is valid wherever mask is; without a control extension,
  // or with a mask already present, no mask is built.
  if (mask_wanted && frame.MaskBitmap == nullptr && frame.FrameControl != nullptr) {
    transparent = frame.FrameControl->TransparentIndex();
    mask.emplace(width, height);
  }

  std::vector<graphics::Rgb> colors;
  std::optional<graphics::FloydSteinbergDitherer> ditherer;
  // Floyd-Steinberg carries error into the following row, so one ditherer of the frame's width
  // serves every row.
  if (dithered) {
    colors = ColorsOf(frame.ActiveMap());
    ditherer.emplace(width);
  }

  bool any_transparent = false;
  std::vector<uint8_t> spare;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = writer.RowPointer(y);
    // A progress handler may throw SilentAbort here, which abandons the build; FrameBitmap then
    // answers null.
    if (y % 32 == 0 && image != nullptr) {
      image->Progress(&frame, ProgressStage::kRunning, PercentOf(y, height), false,
                      gif_msg::kRendering);
    }
    const std::span<const uint8_t> indices = IndexRow(frame, y, spare);
    if (dithered) {
      ditherer->DitherIndexedRow(indices, colors, transparent, {row, static_cast<size_t>(width)});
    } else {
      std::memcpy(row, indices.data(), indices.size());
    }
    // MarkRow is placed before the || so every row is marked, even once a transparent pixel has
    // been found.
    if (mask) any_transparent = mask->MarkRow(y, indices, *transparent) || any_transparent;
  }
  // A mask with no transparent pixel is discarded, so MaskBitmap stays null and MaskReady answers
  // false.
  if (mask && any_transparent) {
    frame.MaskBitmap = std::make_unique<graphics::Bitmap>(graphics::MakeMonochromeBitmap(*mask));
  }
  writer.CommitToBitmap();
  return bitmap;
}

}  // namespace

void SetDisplayColorDepth(int bits_per_pixel_times_planes) {
  display_color_depth.store(bits_per_pixel_times_planes);
}

int DisplayColorDepth() {
  return display_color_depth.load();
}

bool PalettedDisplay() {
  // A depth of 8 (256 colours) counts as paletted; 16 or more does not.
  return DisplayColorDepth() < 9;
}

graphics::PaletteHandle MakePaletteHandle(const TGIFColorMap& map) {
  const std::vector<graphics::Rgb> colors = ColorsOf(map);
  return graphics::MakePalette(colors);
}

graphics::PaletteHandle WebCubePalette() {
  return graphics::WebCubePalette();
}

bool TGIFImage::IsDithering() const {
  // DitherOption alone always dithers; with AutoDitherOption as well, dithering happens only on a
  // display of depth below 9.
  return PaintOptions.Has(DitherOption) &&
         (!PaintOptions.Has(AutoDitherOption) || PalettedDisplay());
}

graphics::PaletteHandle TGIFImage::ImagePalette() {
  // Frame 0 without a table of its own asks the image again: no table anywhere.
  if (in_image_palette_) RaiseGIFError(gif_msg::kNoColorTable);
  in_image_palette_ = true;
  // The guard clears the flag on every return and when an exception leaves the function.
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{in_image_palette_};

  // Order of preference: the draw cache's palette, then SharedPalette, then a new one, which is
  // stored so later calls return it.
  if (DrawCache && DrawCache->GetPalette()) return DrawCache->GetPalette();
  if (SharedPalette) return SharedPalette;
  graphics::PaletteHandle result;
  if (IsDithering()) {
    result = WebCubePalette();
  } else if (GlobalMap().EntryCount() == 0) {
    // Frame 0's palette is not stored, so this is asked again on each call. If frame 0 has no
    // local table, its FramePalette calls back here, and the flag set above makes that call raise.
    return frames_.Count() > 0 ? frames_.SubImage(0).FramePalette() : nullptr;
  } else {
    result = MakePaletteHandle(GlobalMap());
  }
  SharedPalette = result;
  return result;
}

void TGIFImage::SetImagePalette(graphics::PaletteHandle palette) {
  // An unchanged handle returns early, so the draw cache and the change notification are left
  // alone.
  if (palette == SharedPalette) return;
  SharedPalette = std::move(palette);
  // The draw cache carries a copy of the old palette.
  if (DrawCache && DrawCache->GetPalette() != SharedPalette) {
    ReleaseDrawCache();
    PaletteModified = true;
    Changed(this);
  }
}

graphics::Bitmap* TGIFSubImage::FrameBitmap() {
  // An empty frame with no cached bitmap returns null without a build; a cached bitmap is returned
  // as it is.
  if (CachedBitmap || IsEmpty()) return CachedBitmap.get();
  TGIFImage* image = Image();
  if (image != nullptr) {
    image->Progress(this, ProgressStage::kStarting, 0, false, gif_msg::kRendering);
  }
  // The error is held so that the ending progress and the change notification still go out after a
  // failed build.
  std::exception_ptr error;
  try {
    CachedBitmap = BuildBitmap(*this, image != nullptr && image->IsDithering());
  } catch (...) {
    error = std::current_exception();
  }
  if (image != nullptr) {
    const bool modified = image->PaletteModified;
    image->Progress(this, ProgressStage::kEnding, error ? 0 : 100, modified, gif_msg::kRendering);
    if (modified) image->Changed(this);
  }
  // Only SilentAbort is swallowed, giving null; any other exception escapes the inner try to the
  // caller. CachedBitmap stays empty after a failure, so the next call builds again.
  if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const SilentAbort&) {
      return nullptr;
    }
  }
  return CachedBitmap.get();
}

graphics::PaletteHandle TGIFSubImage::FramePalette() {
  // Same order as ImagePalette, at frame level: the bitmap's palette, then PaletteHandle, then a
  // new one, which is stored.
  if (CachedBitmap && CachedBitmap->GetPalette()) return CachedBitmap->GetPalette();
  if (PaletteHandle) return PaletteHandle;
  graphics::PaletteHandle result;
  if (Image() != nullptr && Image()->IsDithering()) {
    result = WebCubePalette();
  } else if (LocalMap.EntryCount() == 0) {
    // The image palette is not stored in PaletteHandle, so this is asked again on each call.
    return Image() != nullptr ? Image()->ImagePalette() : nullptr;
  } else {
    result = MakePaletteHandle(LocalMap);
  }
  PaletteHandle = result;
  return result;
}

void TGIFSubImage::SetFramePalette(graphics::PaletteHandle palette) {
  if (palette == PaletteHandle) return;
  PaletteHandle = std::move(palette);
  // Only a bitmap whose palette differs is dropped, and the image is told, so the next build uses
  // the new palette and asks for a redraw.
  if (CachedBitmap && CachedBitmap->GetPalette() != PaletteHandle) {
    CachedBitmap.reset();
    if (Image() != nullptr) {
      Image()->PaletteModified = true;
      Image()->Changed(this);
    }
  }
}

bool TGIFSubImage::MaskReady() {
  // Only BuildBitmap makes the mask, so the bitmap is dropped and rebuilt; the build clears
  // MaskWanted even when no pixel was transparent.
  if (MaskWanted && HasTransparency) {
    FreeFrameBitmap();
    FrameBitmap();
  }
  return MaskBitmap != nullptr;
}

void TGIFSubImage::FreeFrameBitmap() {
  CachedBitmap.reset();
}

void TGIFSubImage::FreeFrameMask() {
  MaskBitmap.reset();
  // Setting MaskWanted makes the next MaskReady rebuild the bitmap and, with it, the mask.
  MaskWanted = true;
}

void TGIFSubImage::SetFrameBounds(uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
  // Only a size change drops the bitmap and mask; a move keeps them, since their pixels do not
  // change.
  if (width != FrameWidth || height != FrameHeight) {
    FreeFrameBitmap();
    FreeFrameMask();
  }
  FrameLeft = left;
  FrameTop = top;
  FrameWidth = width;
  FrameHeight = height;
}

}  // namespace zephlet
