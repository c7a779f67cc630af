/*
 * Performs every pixel transfer described by a BlitRequest. RunBlit clips the destination
 * rectangle, maps each destination column and row to a source coordinate for stretching, then
 * works one row at a time on arrays of 32-bit values. SourceMapper turns raw source values into
 * destination values (pass-through, a lookup table, a colour test or a cached nearest-colour
 * search), ApplyRow combines source, destination and brush values by the raster operation, and
 * StoreRow writes the result back. A mask picks per pixel between the foreground and background
 * results. A source or mask that is the destination is copied first, so reads never see values
 * written earlier in the same call.
 */
#include "graphics/blit_engine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "graphics/graphics_error.h"
#include "graphics/pixel_convert.h"

namespace zephlet::graphics {

namespace {

bool SamePalette(const Bitmap& a, const Bitmap& b) {
  // Equal handles, including both none, match; otherwise both must exist with equal contents, so
  // one none and one present never match.
  if (a.GetPalette() == b.GetPalette()) return true;
  return a.GetPalette() && b.GetPalette() && *a.GetPalette() == *b.GetPalette();
}

// Turns source pixel values into destination pixel values.
class SourceMapper {
 public:
  // kIdentity passes values through, kTable looks up an index, kColorToMono tests against the
  // source background colour, and kColorToIndexed matches each colour in the destination.
  enum class Kind { kIdentity, kTable, kColorToMono, kColorToIndexed };

  SourceMapper(const BlitRequest& r, const Bitmap& source) : dest_(*r.dest), source_(source) {
    const PixelFormat sf = source.GetPixelFormat();
    const PixelFormat df = dest_.GetPixelFormat();
    if (!IsIndexed(sf)) {
      // Colour sources carry 0x00RRGGBB values, which a colour destination uses as they are.
      if (!IsIndexed(df)) {
        kind_ = Kind::kIdentity;
      } else if (IsMonoDevice(dest_)) {
        kind_ = Kind::kColorToMono;
        // Only source pixels exactly equal to the source background become 1; every other colour
        // becomes 0.
        background_value_ = ValueFromColor(r.source_background & 0xFFFFFF);
      } else {
        kind_ = Kind::kColorToIndexed;
      }
      return;
    }
    // Indexed values pass unchanged when formats match and, for a mono device source, the
    // destination is one too, or otherwise the palettes match.
    if (sf == df && (IsMonoDevice(source) ? IsMonoDevice(dest_) : SamePalette(source, dest_))) {
      kind_ = Kind::kIdentity;
      return;
    }
    kind_ = Kind::kTable;
    // One entry per possible index: 2 for a 1-bit source, 256 otherwise.
    const std::uint32_t count = sf == PixelFormat::k1Bit ? 2 : 256;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (IsMonoDevice(source)) {
        // A mono device source takes the destination's colours: bit 0 becomes dest_text, bit 1
        // dest_background.
        table_[i] = ValueOfColor(dest_, i == 0 ? r.dest_text : r.dest_background);
      } else {
        const Color c = ColorOfValue(source, i);
        // Toward a mono device destination an index becomes 1 only when its colour equals the
        // source background.
        table_[i] = IsMonoDevice(dest_) ? (c == (r.source_background & 0xFFFFFF) ? 1u : 0u)
                                        : ValueOfColor(dest_, c);
      }
    }
  }

  Kind GetKind() const { return kind_; }

  // Fetches n source values of a row at the given columns, mapped.
  void Fetch(const std::uint8_t* row, const std::int32_t* xs, std::int32_t n, std::uint32_t* out) {
    switch (kind_) {
      case Kind::kIdentity:
        FetchWith(row, xs, n, out, [](std::uint32_t v) { return v; });
        break;
      case Kind::kTable:
        FetchWith(row, xs, n, out, [this](std::uint32_t v) { return table_[v]; });
        break;
      case Kind::kColorToMono:
        FetchWith(row, xs, n, out,
                  [this](std::uint32_t v) { return v == background_value_ ? 1u : 0u; });
        break;
      case Kind::kColorToIndexed:
        // Each distinct source colour is matched once per request; the cache serves later pixels
        // of that colour.
        FetchWith(row, xs, n, out, [this](std::uint32_t v) {
          const auto it = cache_.find(v);
          if (it != cache_.end()) return it->second;
          const std::uint32_t mapped = ValueOfColor(dest_, ColorFromValue(v));
          cache_.emplace(v, mapped);
          return mapped;
        });
        break;
    }
  }

 private:
  // The format switch runs once per row outside the pixel loop, and the mapping is passed as a
  // template argument.
  template <class Map>
  void FetchWith(const std::uint8_t* row, const std::int32_t* xs, std::int32_t n,
                 std::uint32_t* out, Map map) {
    switch (source_.GetPixelFormat()) {
      case PixelFormat::k1Bit:
        // Bits are read most significant first: column 10 is byte 1, shifted by 7 - 2 = 5.
        for (std::int32_t i = 0; i < n; ++i)
          out[i] = map((row[xs[i] >> 3] >> (7 - (xs[i] & 7))) & 1u);
        break;
      case PixelFormat::k8Bit:
        for (std::int32_t i = 0; i < n; ++i) out[i] = map(row[xs[i]]);
        break;
      case PixelFormat::k24Bit:
        for (std::int32_t i = 0; i < n; ++i) {
          const std::uint8_t* p = row + 3 * static_cast<std::size_t>(xs[i]);
          // The first byte becomes the low byte, giving 0x00RRGGBB from bytes stored blue, green,
          // red.
          out[i] =
              map(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16));
        }
        break;
      case PixelFormat::k32Bit:
        for (std::int32_t i = 0; i < n; ++i) {
          std::uint32_t v;
          std::memcpy(&v, row + 4 * static_cast<std::size_t>(xs[i]), 4);
          // The fourth byte is dropped so 32-bit pixels compare equal to 24-bit ones of the same
          // colour.
          out[i] = map(v & 0xFFFFFF);
        }
        break;
    }
  }

  const Bitmap& dest_;
  const Bitmap& source_;
  Kind kind_ = Kind::kIdentity;
  // Filled only in kTable mode.
  std::array<std::uint32_t, 256> table_{};
  std::uint32_t background_value_ = 0;
  std::unordered_map<std::uint32_t, std::uint32_t> cache_;
};

// Common operations have direct loops; all others go through ApplyRop per pixel, masked with m to
// the destination's value width.
void ApplyRow(RasterOp op, std::uint32_t p, const std::uint32_t* s, const std::uint32_t* d,
              std::uint32_t* out, std::int32_t n, std::uint32_t m) {
  switch (op) {
    case kSrcCopy:
      for (std::int32_t i = 0; i < n; ++i) out[i] = s[i];
      break;
    case kSrcAnd:
      for (std::int32_t i = 0; i < n; ++i) out[i] = s[i] & d[i];
      break;
    case kSrcPaint:
      for (std::int32_t i = 0; i < n; ++i) out[i] = s[i] | d[i];
      break;
    case kSrcInvert:
      for (std::int32_t i = 0; i < n; ++i) out[i] = s[i] ^ d[i];
      break;
    case kNotSrcCopy:
      // Inverting sets high bits outside the value range, which m removes.
      for (std::int32_t i = 0; i < n; ++i) out[i] = ~s[i] & m;
      break;
    case kDstCopy:
      for (std::int32_t i = 0; i < n; ++i) out[i] = d[i];
      break;
    case kPatCopy:
      // p arrives already masked by the caller.
      for (std::int32_t i = 0; i < n; ++i) out[i] = p;
      break;
    default:
      for (std::int32_t i = 0; i < n; ++i) out[i] = ApplyRop(op, p, s[i], d[i]) & m;
      break;
  }
}

void StoreRow(std::uint8_t* row, PixelFormat f, std::int32_t x0, const std::uint32_t* v,
              std::int32_t n) {
  switch (f) {
    case PixelFormat::k8Bit:
      for (std::int32_t i = 0; i < n; ++i) row[x0 + i] = static_cast<std::uint8_t>(v[i]);
      break;
    case PixelFormat::k32Bit:
      for (std::int32_t i = 0; i < n; ++i) {
        // The fourth byte is always written as 0.
        const std::uint32_t w = v[i] & 0xFFFFFF;
        std::memcpy(row + 4 * static_cast<std::size_t>(x0 + i), &w, 4);
      }
      break;
    default:
      // Mono and 24-bit values are packed by StoreValue.
      for (std::int32_t i = 0; i < n; ++i) StoreValue(row, f, x0 + i, v[i]);
      break;
  }
}

void LoadRow(const std::uint8_t* row, PixelFormat f, std::int32_t x0, std::uint32_t* v,
             std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) v[i] = LoadValue(row, f, x0 + i);
}

// Source coordinate of destination offset i: origin + i * source_size / dest_size.
std::int64_t MapCoordinate(std::int64_t origin, std::int64_t i, std::int64_t source_size,
                           std::int64_t dest_size) {
  // Integer division truncates, so enlarging repeats columns and shrinking skips them; e.g. origin
  // 0, offset 3, source 20 wide, destination 10 wide gives column 6. Callers pass offsets counted
  // from the rectangle's start, so i is not negative.
  return origin + i * source_size / dest_size;
}

}  // namespace

void RunBlit(const BlitRequest& r) {
  // An empty rectangle does nothing and is not an error.
  if (r.w <= 0 || r.h <= 0) return;
  Bitmap& dest = *r.dest;
  const RasterOp fore = r.foreground;
  // Without a mask the foreground operation also stands in for the background.
  const RasterOp back = r.mask ? r.background : r.foreground;
  const bool uses_source = RopUsesSource(fore) || RopUsesSource(back);
  const bool uses_dest = RopUsesDestination(fore) || RopUsesDestination(back);
  // The mask format is checked before the source and clipping tests, so a wrong mask throws even
  // when nothing would be drawn.
  if (r.mask && r.mask->GetPixelFormat() != PixelFormat::k1Bit) {
    throw GraphicsError("Mask bitmap is not monochrome");
  }
  // An operation needing a source draws nothing when there is none or its rectangle is empty.
  if (uses_source && (!r.source || r.sw <= 0 || r.sh <= 0)) return;

  // Clipping is done in 64 bits so x + w cannot overflow; e.g. x = -3, w = 10 on a 5-wide
  // destination keeps columns 0..4.
  const std::int64_t x0 = std::max<std::int64_t>(r.x, 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{r.x} + r.w, dest.Width());
  const std::int64_t y0 = std::max<std::int64_t>(r.y, 0);
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{r.y} + r.h, dest.Height());
  if (x0 >= x1 || y0 >= y1) return;

  // A source or mask that is the destination itself is read from a copy.
  std::optional<Bitmap> source_copy;
  const Bitmap* source = uses_source ? r.source : nullptr;
  // Rows are written while later rows are still read, so a shifted or stretched self-transfer
  // would otherwise read pixels already overwritten.
  if (source == &dest) source = &source_copy.emplace(dest);
  std::optional<Bitmap> mask_copy;
  const Bitmap* mask = r.mask;
  if (mask == &dest) mask = &mask_copy.emplace(dest);

  // Columns: destination x0 + i reads source column xs[i]; only [a, b) have one.
  const auto n = static_cast<std::int32_t>(x1 - x0);
  std::vector<std::int32_t> xs(static_cast<std::size_t>(n));
  std::int32_t a = 0, b = n;
  if (source) {
    // The range starts empty and widens to columns whose source x lands inside the source.
    a = n;
    b = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      // x0 - r.x is the first visible column's offset inside the requested rectangle, so clipping
      // on the left does not shift the source.
      const std::int64_t sx = MapCoordinate(r.sx, x0 - r.x + i, r.sw, r.w);
      if (sx >= 0 && sx < source->Width()) {
        xs[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(sx);
        a = std::min(a, i);
        // Source x never decreases as i grows, so the valid columns form one unbroken run and
        // tracking the first and last is enough.
        b = i + 1;
      }
    }
    if (a >= b) return;
  }
  // Without a source every clipped column is processed.
  const std::int32_t count = b - a;

  std::optional<SourceMapper> mapper;
  if (source) mapper.emplace(r, *source);
  const PixelFormat df = dest.GetPixelFormat();
  const std::uint32_t m = ValueMask(df);
  const std::uint32_t p = ValueOfColor(dest, r.brush) & m;
  // Raw bytes can be copied only for an unmasked copy at equal width, with no value mapping and
  // equal formats; mono rows are excluded because their pixels need not start on a byte boundary.
  // Vertical stretching still works since each row picks its own source row.
  const bool plain_copy = source && !mask && fore == kSrcCopy && r.sw == r.w &&
                          mapper->GetKind() == SourceMapper::Kind::kIdentity &&
                          source->GetPixelFormat() == dest.GetPixelFormat() &&
                          df != PixelFormat::k1Bit;
  const std::size_t bytes_per_pixel = static_cast<std::size_t>(BitsPerPixel(df) / 8);

  // Buffers are allocated once and reused per row; d stays zero when the operations ignore the
  // destination.
  std::vector<std::uint32_t> s(static_cast<std::size_t>(count), 0);
  std::vector<std::uint32_t> d(static_cast<std::size_t>(count), 0);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(count), 0);
  std::vector<std::uint32_t> out_back(mask ? static_cast<std::size_t>(count) : 0, 0);

  for (std::int64_t y = y0; y < y1; ++y) {
    const std::int64_t rel_y = y - r.y;
    const std::uint8_t* source_row = nullptr;
    if (source) {
      const std::int64_t sy = MapCoordinate(r.sy, rel_y, r.sh, r.h);
      // Destination rows whose source row falls outside the source are left unchanged.
      if (sy < 0 || sy >= source->Height()) continue;
      source_row = source->Row(static_cast<std::int32_t>(sy));
    }
    std::uint8_t* dest_row = dest.Row(static_cast<std::int32_t>(y));
    const auto first = static_cast<std::int32_t>(x0) + a;
    if (plain_copy) {
      // With equal widths the mapped columns are consecutive, so xs[a] starts one contiguous
      // source run.
      std::memcpy(
          dest_row + static_cast<std::size_t>(first) * bytes_per_pixel,
          source_row + static_cast<std::size_t>(xs[static_cast<std::size_t>(a)]) * bytes_per_pixel,
          static_cast<std::size_t>(count) * bytes_per_pixel);
      continue;
    }
    if (source) mapper->Fetch(source_row, xs.data() + a, count, s.data());
    if (uses_dest) LoadRow(dest_row, df, first, d.data(), count);
    ApplyRow(fore, p, s.data(), d.data(), out.data(), count, m);
    if (mask) {
      // The background result is computed for the whole row, then chosen per pixel below.
      ApplyRow(back, p, s.data(), d.data(), out_back.data(), count, m);
      const std::int64_t mask_y = std::int64_t{r.my} + rel_y;
      const std::uint8_t* mask_row = (mask_y >= 0 && mask_y < mask->Height())
                                         ? mask->Row(static_cast<std::int32_t>(mask_y))
                                         : nullptr;
      // Mask column of pixel i is mask_x0 + i; only [lo, hi) lie inside the mask.
      const std::int64_t mask_x0 = std::int64_t{r.mx} + (first - r.x);
      // lo and hi bound the pixels whose mask column lies inside the mask; e.g. mask_x0 = -2, a
      // 5-wide mask and count 10 give lo 2 and hi 7.
      const std::int64_t lo = std::clamp<std::int64_t>(-mask_x0, 0, count);
      const std::int64_t hi = std::clamp<std::int64_t>(mask->Width() - mask_x0, lo, count);
      for (std::int32_t i = 0; i < count; ++i) {
        bool bit = false;
        if (mask_row && i >= lo && i < hi) {
          const auto mx = static_cast<std::int32_t>(mask_x0 + i);
          // Mask bits are read most significant first, like mono source pixels.
          bit = (mask_row[mx >> 3] >> (7 - (mx & 7))) & 1u;
        }
        // A 0 bit, or a pixel outside the mask, takes the background result.
        if (!bit) out[static_cast<std::size_t>(i)] = out_back[static_cast<std::size_t>(i)];
      }
    }
    // Only columns first..first + count - 1 are written; the rest of the row stays as it was.
    StoreRow(dest_row, df, first, out.data(), count);
  }
}

}  // namespace zephlet::graphics
