/*
 * Converts between Bitmap and the BMP file format. ReadBmp checks the file and info headers and
 * the colour table, tests every size against the file length, then copies the rows into a new
 * Bitmap. WriteBmp and WriteBmp24 go through WriteRows, which builds the info header with
 * PutHeader, writes rows bottom-up, converting pixels through their colours when the output format
 * differs, and hands both parts to AssembleBmpFile, which prepends the file header. MakeDibInfo
 * builds an 8- or 24-bit info header on its own. Multi-byte fields are little-endian and colour
 * table entries are stored blue, green, red, then a zero byte.
 */
#include "graphics/bmp.h"

#include <algorithm>
#include <cstring>

#include "graphics/graphics_error.h"
#include "graphics/pixel_convert.h"
#include "runtime/little_endian.h"

namespace zephlet::graphics {

namespace {

using runtime::PutU16;
using runtime::PutU32;

void PutHeader(std::span<std::uint8_t> h, std::int32_t width, std::int32_t height, int bits,
               std::uint32_t used, std::uint32_t important) {
  // Fields follow the standard BMP info header layout: size, width, height, planes and bit count,
  // then colours used at 32 and colours important at 36.
  PutU32(h, 0, kBmpInfoHeaderSize);
  PutU32(h, 4, static_cast<std::uint32_t>(width));
  // A positive height marks the rows as stored bottom-up.
  PutU32(h, 8, static_cast<std::uint32_t>(height));
  PutU16(h, 12, 1);
  PutU16(h, 14, static_cast<std::uint16_t>(bits));
  // Compression, image size, resolutions: 0.
  PutU32(h, 32, used);
  PutU32(h, 36, important);
}

// Colour table entries of an indexed bitmap as written.
std::vector<PaletteEntry> TableOf(const Bitmap& b) {
  // 2 entries for mono, 256 for 8 bits; each comes from ColorOfValue, so a bitmap without a
  // palette still gets a full table.
  const std::size_t n = std::size_t{1} << b.BitsPerPixel();
  std::vector<PaletteEntry> table;
  for (std::size_t i = 0; i < n; ++i) {
    const Color c = ColorOfValue(b, static_cast<std::uint32_t>(i));
    table.push_back({RedOf(c), GreenOf(c), BlueOf(c), 0});
  }
  return table;
}

std::vector<std::uint8_t> WriteRows(const Bitmap& b, PixelFormat format,
                                    const std::vector<PaletteEntry>& table) {
  // An empty bitmap is refused rather than written as a file without rows.
  if (b.Empty()) throw GraphicsError("Invalid image dimensions");
  const int bits = BitsPerPixel(format);
  const auto stride = static_cast<std::size_t>(
      AlignedRowBytes(static_cast<std::uint64_t>(b.Width()), static_cast<std::uint64_t>(bits), 32));
  const std::size_t info_size = kBmpInfoHeaderSize + 4 * table.size();
  std::vector<std::uint8_t> info(info_size, 0);
  // The number of table entries goes into the colours-used field; colours important is written as
  // 0.
  PutHeader(info, b.Width(), b.Height(), bits, static_cast<std::uint32_t>(table.size()), 0);
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::uint8_t* e = info.data() + kBmpInfoHeaderSize + 4 * i;
    e[0] = table[i].blue;
    e[1] = table[i].green;
    e[2] = table[i].red;
  }
  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(b.Height()), 0);
  for (std::int32_t y = 0; y < b.Height(); ++y) {
    // Bitmap row y goes to file row height - 1 - y, since the header's positive height means
    // bottom-up.
    std::uint8_t* out = pixels.data() + static_cast<std::size_t>(b.Height() - 1 - y) * stride;
    const std::uint8_t* in = b.Row(y);
    if (format == b.GetPixelFormat()) {
      std::memcpy(out, in, std::min(stride, b.Stride()));
      // Example: width 13 keeps the top 5 bits of byte 1 (0xFF00 >> 5 is 0x7F8, low byte 0xF8) and
      // zeroes the rest of the row.
      if (format == PixelFormat::k1Bit && b.Width() % 8 != 0) {
        // Padding bits past the width are written as 0.
        const std::size_t last = static_cast<std::size_t>(b.Width() / 8);
        out[last] = static_cast<std::uint8_t>(out[last] & (0xFF00u >> (b.Width() % 8)));
        std::fill(out + last + 1, out + stride, std::uint8_t{0});
      } else {
        // E.g. width 5 at 24 bits uses 15 of 16 bytes; the last one is cleared.
        const std::size_t used =
            static_cast<std::size_t>(b.Width()) * static_cast<std::size_t>(bits / 8);
        std::fill(out + used, out + stride, std::uint8_t{0});
      }
    } else {
      for (std::int32_t x = 0; x < b.Width(); ++x) {
        // The buffer was zero-initialised, so the row padding is already 0.
        StoreValue(out, format, x, ValueFromColor(b.Pixel(x, y)));
      }
    }
  }
  return AssembleBmpFile(info, pixels);
}

}  // namespace

std::vector<std::uint8_t> MakeDibInfo(std::int32_t width, std::int32_t height, int bits,
                                      const Palette* palette) {
  if (bits != 8 && bits != 24) throw GraphicsError("Unsupported PixelFormat");
  // An 8-bit header always reserves all 256 table entries; those past the palette stay 0.
  const std::size_t size = bits == 8 ? kBmpInfoHeaderSize + 256 * 4 : kBmpInfoHeaderSize;
  std::vector<std::uint8_t> info(size, 0);
  if (bits == 24) {
    PutHeader(info, width, height, bits, 0, 0);
    return info;
  }
  const std::size_t n = palette ? std::min<std::size_t>(palette->EntryCount(), 256) : 0;
  // Colours used is always 256; colours important is the number actually filled, at most 256.
  PutHeader(info, width, height, bits, 256, static_cast<std::uint32_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    const PaletteEntry& e = palette->Entries()[i];
    std::uint8_t* t = info.data() + kBmpInfoHeaderSize + 4 * i;
    t[0] = e.blue;
    t[1] = e.green;
    t[2] = e.red;
  }
  return info;
}

std::vector<std::uint8_t> AssembleBmpFile(std::span<const std::uint8_t> info,
                                          std::span<const std::uint8_t> pixels) {
  const std::uint64_t total = std::uint64_t{kBmpFileHeaderSize} + info.size() + pixels.size();
  // The file size field holds 32 bits, so larger files cannot be described.
  if (total > 0xFFFFFFFFu) throw GraphicsError("BMP image too large");
  std::vector<std::uint8_t> file(static_cast<std::size_t>(total), 0);
  file[0] = 'B';
  file[1] = 'M';
  // File size goes at offset 2 and the pixel data offset at 10, right after both headers.
  PutU32(file, 2, static_cast<std::uint32_t>(total));
  PutU32(file, 10, static_cast<std::uint32_t>(kBmpFileHeaderSize + info.size()));
  std::copy(info.begin(), info.end(), file.begin() + kBmpFileHeaderSize);
  std::copy(pixels.begin(), pixels.end(),
            file.begin() + static_cast<std::ptrdiff_t>(kBmpFileHeaderSize + info.size()));
  return file;
}

Bitmap ReadBmp(std::span<const std::uint8_t> file) {
  const std::uint64_t size = file.size();
  if (size < kBmpFileHeaderSize + kBmpInfoHeaderSize || file[0] != 'B' || file[1] != 'M') {
    throw GraphicsError("Not a BMP image");
  }
  // The size check above holds the whole 40-byte info header.
  runtime::LittleEndianReader h(file, kBmpFileHeaderSize);
  const std::uint32_t header_size = h.U32();
  // Longer header versions are accepted; only the basic fields are read, and the table is looked
  // for after the whole declared header.
  if (header_size < kBmpInfoHeaderSize || kBmpFileHeaderSize + std::uint64_t{header_size} > size) {
    throw GraphicsError("Unsupported BMP header");
  }
  const std::int32_t width = h.S32();
  const std::int32_t raw_height = h.S32();
  const std::uint32_t planes = h.U16();
  const std::uint32_t bits = h.U16();
  const std::uint32_t compression = h.U32();
  h.Skip(12);  // image size, resolutions
  const std::uint32_t used = h.U32();
  if (planes != 1) throw GraphicsError("Unsupported BMP planes");
  if (compression != 0) throw GraphicsError("Unsupported BMP compression");
  PixelFormat format;
  switch (bits) {
    case 1:
      format = PixelFormat::k1Bit;
      break;
    case 8:
      format = PixelFormat::k8Bit;
      break;
    case 24:
      format = PixelFormat::k24Bit;
      break;
    case 32:
      format = PixelFormat::k32Bit;
      break;
    default:
      throw GraphicsError("Unsupported BMP bit count");
  }
  // INT32_MIN is refused because negating it would overflow.
  if (width <= 0 || raw_height == 0 || raw_height == INT32_MIN) {
    throw GraphicsError("Invalid BMP dimensions");
  }
  const bool top_down = raw_height < 0;
  const std::int32_t height = top_down ? -raw_height : raw_height;

  PaletteHandle palette;
  if (bits <= 8) {
    const std::uint32_t max_entries = 1u << bits;
    // A colours-used value of 0 means a full table: 2 entries for 1 bit, 256 for 8.
    const std::uint32_t n = used == 0 ? max_entries : used;
    if (n > max_entries) throw GraphicsError("Invalid BMP colour table");
    const std::uint64_t table_at = kBmpFileHeaderSize + std::uint64_t{header_size};
    if (table_at + 4ull * n > size) throw GraphicsError("Truncated BMP colour table");
    std::vector<PaletteEntry> entries(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint8_t* e = file.data() + table_at + 4ull * i;
      // File order blue, green, red becomes red, green, blue with a zero fourth byte.
      entries[i] = {e[2], e[1], e[0], 0};
    }
    palette = std::make_shared<const Palette>(std::move(entries));
  }

  const std::uint64_t stride = AlignedRowBytes(static_cast<std::uint64_t>(width), bits, 32);
  const std::uint64_t offset = runtime::ReadU32(file, 10).value_or(0);
  // Testing offset against size first keeps size - offset from wrapping, and the check comes
  // before the Bitmap is allocated.
  if (offset > size || stride * static_cast<std::uint64_t>(height) > size - offset) {
    throw GraphicsError("Truncated BMP pixels");
  }
  Bitmap bitmap(width, height, format, std::move(palette));  // checks the size limits
  // Both strides use the same 32-bit rounding, so a full row is copied.
  const std::size_t copy = std::min(static_cast<std::size_t>(stride), bitmap.Stride());
  for (std::int32_t y = 0; y < height; ++y) {
    // Bottom-up files store the last bitmap row first.
    const std::int32_t file_row = top_down ? y : height - 1 - y;
    const std::uint8_t* in = file.data() + offset + static_cast<std::uint64_t>(file_row) * stride;
    std::uint8_t* out = bitmap.Row(y);
    std::memcpy(out, in, copy);
    if (format == PixelFormat::k32Bit) {
      // The fourth byte is cleared so 32-bit values read back as 0x00RRGGBB.
      for (std::int32_t x = 0; x < width; ++x) out[4 * static_cast<std::size_t>(x) + 3] = 0;
    }
  }
  return bitmap;
}

std::vector<std::uint8_t> WriteBmp(const Bitmap& bitmap) {
  if (IsIndexed(bitmap.GetPixelFormat())) {
    // Indexed bitmaps keep their own format and are written with a colour table.
    return WriteRows(bitmap, bitmap.GetPixelFormat(), TableOf(bitmap));
  }
  return WriteRows(bitmap, bitmap.GetPixelFormat(), {});
}

std::vector<std::uint8_t> WriteBmp24(const Bitmap& bitmap) {
  // Other formats are converted through each pixel's colour; 24-bit bitmaps have their rows
  // copied.
  return WriteRows(bitmap, PixelFormat::k24Bit, {});
}

}  // namespace zephlet::graphics
