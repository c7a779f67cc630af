/*
 * Keeps a bitmap's pixels in one byte vector of rows, each row sized by CheckedStride and padded
 * to 32 bits, and the coordinate accessors reach pixels through Row, which does the y range check.
 * Size and format changes build a complete new white bitmap, copy or convert the old pixels into
 * it, then move that content in with AssignContent, so a throwing constructor leaves the old
 * bitmap untouched. Each bitmap owns a Canvas built on it: copies get a fresh canvas, and moves
 * carry the canvas along and repoint it. Property changes are reported through Changed, which goes
 * via the canvas.
 */
#include "graphics/bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "graphics/bmp.h"
#include "graphics/canvas.h"
#include "graphics/graphics_error.h"
#include "graphics/pixel_convert.h"

namespace zephlet::graphics {

namespace {

// Bytes per row for a checked size; throws when the size is out of bounds.
std::size_t CheckedStride(std::int32_t width, std::int32_t height, PixelFormat format) {
  // Negative sizes are rejected here, before the unsigned casts below would turn them into huge
  // values.
  if (width < 0 || height < 0) throw GraphicsError("Invalid bitmap dimensions");
  // Limiting each side first keeps width * bits and stride * height well inside 64 bits.
  if (width > kMaxBitmapSide || height > kMaxBitmapSide) throw GraphicsError("Bitmap too large");
  // Rows are padded to whole 32-bit units; e.g. 3 pixels of 24 bits: 72 + 31 = 103, rounded down
  // to 96 bits, gives 12 bytes.
  const std::uint64_t stride = AlignedRowBytes(
      static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(BitsPerPixel(format)), 32);
  if (stride * static_cast<std::uint64_t>(height) > kMaxBitmapBytes) {
    throw GraphicsError("Bitmap too large");
  }
  return static_cast<std::size_t>(stride);
}

// Fills part of a row (pixels x0..x1-1) with the white value of the bitmap.
void FillWhite(const Bitmap& b, std::uint8_t* row, std::int32_t x0, std::int32_t x1) {
  // A bitmap of no width has rows without pixels (and without an address).
  if (x1 <= x0) return;
  // White's value depends on format and palette, so it is looked up once per call.
  const std::uint32_t white = ValueOfColor(b, kWhite);
  const PixelFormat f = b.GetPixelFormat();
  if (f == PixelFormat::k8Bit) {
    std::memset(row + x0, static_cast<int>(white), static_cast<std::size_t>(x1 - x0));
    return;
  }
  // In 24 bits white is three 0xFF bytes, so the whole span is one run of 0xFF.
  if (f == PixelFormat::k24Bit) {
    std::memset(row + 3 * static_cast<std::size_t>(x0), 0xFF,
                3 * static_cast<std::size_t>(x1 - x0));
    return;
  }
  // The remaining formats, mono bits and 32-bit words whose top byte stays 0, cannot be set with
  // one repeated byte, so each pixel is stored on its own.
  for (std::int32_t x = x0; x < x1; ++x) StoreValue(row, f, x, white);
}

}  // namespace

// The canvas is built on this object; the move constructor later repoints it through bitmap_.
Bitmap::Bitmap() : canvas_(std::make_unique<Canvas>(*this)) {}

// A palette without entries is stored as none, so later code only has to test the handle.
Bitmap::Bitmap(std::int32_t width, std::int32_t height, PixelFormat format, PaletteHandle palette)
    : format_(format),
      palette_(palette && palette->EntryCount() > 0 ? std::move(palette) : nullptr),
      canvas_(std::make_unique<Canvas>(*this)) {
  // Width and height are assigned only after the check passes, and must be set before the fill
  // loop because Row checks y against height_.
  stride_ = CheckedStride(width, height, format);
  width_ = width;
  height_ = height;
  pixels_.resize(stride_ * static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < height_; ++y) FillWhite(*this, Row(y), 0, width_);
}

// The handler stays empty and a new canvas is built on the copy, so the copy never shares canvas
// state with the original.
Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      stride_(other.stride_),
      palette_(other.palette_),
      pixels_(other.pixels_),
      canvas_(std::make_unique<Canvas>(*this)) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    // Copying first means an allocation failure throws before this bitmap changes.
    Bitmap copy(other);
    AssignContent(std::move(copy));
  }
  return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      format_(other.format_),
      stride_(std::exchange(other.stride_, 0)),
      palette_(std::move(other.palette_)),
      pixels_(std::move(other.pixels_)),
      canvas_(std::move(other.canvas_)),
      on_change_(std::move(other.on_change_)) {
  // Without this, the moved canvas would still draw on the moved-from object.
  if (canvas_) canvas_->bitmap_ = this;
  // A moved-from vector has no guaranteed contents; clearing it matches the zeroed size.
  other.pixels_.clear();
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    // Only image content moves, so other keeps its own canvas and handler and stays usable as an
    // empty bitmap.
    AssignContent(std::move(other));
    other.width_ = 0;
    other.height_ = 0;
    other.stride_ = 0;
    other.pixels_.clear();
  }
  return *this;
}

Bitmap::~Bitmap() = default;

Canvas& Bitmap::GetCanvas() {
  // canvas_ is null only after the bitmap was moved from; a new canvas is then built on first use.
  if (!canvas_) canvas_ = std::make_unique<Canvas>(*this);
  return *canvas_;
}

const Canvas& Bitmap::GetCanvas() const {
  if (!canvas_) canvas_ = std::make_unique<Canvas>(const_cast<Bitmap&>(*this));
  return *canvas_;
}

std::uint8_t* Bitmap::Row(std::int32_t y) {
  if (y < 0 || y >= height_) throw GraphicsError("Scan line index out of range");
  return pixels_.data() + static_cast<std::size_t>(y) * stride_;
}

const std::uint8_t* Bitmap::Row(std::int32_t y) const {
  if (y < 0 || y >= height_) throw GraphicsError("Scan line index out of range");
  return pixels_.data() + static_cast<std::size_t>(y) * stride_;
}

void Bitmap::SetSize(std::int32_t width, std::int32_t height) {
  if (width == width_ && height == height_) return;
  // The new bitmap starts white and is built before anything changes, so an invalid size throws
  // with this bitmap intact.
  Bitmap resized(width, height, format_, palette_);
  const std::int32_t keep_w = std::min(width, width_);
  const std::int32_t keep_h = std::min(height, height_);
  if (keep_w > 0) {
    const bool mono = format_ == PixelFormat::k1Bit;
    // Only whole bytes are copied in bulk: keeping 13 mono pixels copies 1 byte and the loop below
    // sets bits 8..12 one by one, while 5 pixels of 24 bits copy 15 bytes and the loop runs zero
    // times.
    const std::size_t full_bytes = mono ? static_cast<std::size_t>(keep_w / 8)
                                        : static_cast<std::size_t>(keep_w) * (BitsPerPixel() / 8);
    for (std::int32_t y = 0; y < keep_h; ++y) {
      const std::uint8_t* from = Row(y);
      std::uint8_t* to = resized.Row(y);
      std::memcpy(to, from, full_bytes);
      // The partial last byte of a mono row: copy its bits one by one.
      for (std::int32_t x = mono ? (keep_w & ~7) : keep_w; x < keep_w; ++x) {
        StoreValue(to, format_, x, LoadValue(from, format_, x));
      }
    }
  }
  AssignContent(std::move(resized));
  Changed();
}

void Bitmap::SetPixelFormat(PixelFormat format) {
  if (format == format_) return;
  Bitmap converted(width_, height_, format, palette_);
  for (std::int32_t y = 0; y < height_; ++y) {
    const std::uint8_t* from = Row(y);
    std::uint8_t* to = converted.Row(y);
    for (std::int32_t x = 0; x < width_; ++x) {
      // Each value goes through its colour: read with the old format and palette, then matched
      // against the converted bitmap's format and palette.
      StoreValue(to, format, x,
                 ValueOfColor(converted, ColorOfValue(*this, LoadValue(from, format_, x))));
    }
  }
  AssignContent(std::move(converted));
  Changed();
}

void Bitmap::SetPalette(PaletteHandle palette) {
  // Pixel indices are not remapped to the new palette.
  palette_ = palette && palette->EntryCount() > 0 ? std::move(palette) : nullptr;
  Changed();
}

Color Bitmap::Pixel(std::int32_t x, std::int32_t y) const {
  return ColorOfValue(*this, PixelValue(x, y));
}

std::uint32_t Bitmap::PixelValue(std::int32_t x, std::int32_t y) const {
  if (x < 0 || x >= width_) throw GraphicsError("Pixel index out of range");
  return LoadValue(Row(y), format_, x);
}

void Bitmap::SetPixel(std::int32_t x, std::int32_t y, Color c) {
  if (x < 0 || x >= width_) throw GraphicsError("Pixel index out of range");
  StoreValue(Row(y), format_, x, ValueOfColor(*this, c));
}

void Bitmap::LoadBmp(std::span<const std::uint8_t> file) {
  // ReadBmp builds a complete bitmap first, so a throw leaves this one unchanged.
  AssignContent(ReadBmp(file));
  Changed();
}

void Bitmap::Changed() {
  GetCanvas().Changed();
}

void Bitmap::RaiseChange() {
  // A copy, so that a handler may replace or remove itself.
  const ChangeHandler handler = on_change_;
  if (handler) handler(*this);
}

// canvas_ and on_change_ are not touched, which keeps references to the canvas valid across
// assignment.
void Bitmap::AssignContent(Bitmap&& other) {
  width_ = other.width_;
  height_ = other.height_;
  format_ = other.format_;
  stride_ = other.stride_;
  palette_ = std::move(other.palette_);
  pixels_ = std::move(other.pixels_);
}

}  // namespace zephlet::graphics
