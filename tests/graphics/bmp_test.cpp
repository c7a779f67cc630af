/*
 * Checks the BMP helpers end to end. MakeDibInfo builds the info header and colour table,
 * AssembleBmpFile prepends the file header, and WriteBmp, WriteBmp24, ReadBmp and Bitmap::LoadBmp
 * carry pixels both ways. Small little-endian helpers read or patch header fields at fixed byte
 * offsets, so files can be checked or damaged directly. Every broken input is expected to end in
 * GraphicsError, and a failed load must leave the target bitmap as it was.
 */
#include "graphics/bmp.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "graphics/graphics_error.h"

namespace zephlet::graphics {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a little-endian 32-bit field starting at byte at; the caller must keep at + 3 inside b.
// For example, bytes 40, 0, 0, 0 give 40.
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}
// Reads a little-endian 16-bit field, widened to 32 bits so it compares directly with unsigned
// literals.
std::uint32_t U16(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8);
}
// Overwrites four existing bytes little-endian; it never grows the vector, so at + 3 must already
// be in range.
void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Entry i is (i * 16, 255 - i, i), so entry 3 is (48, 252, 3), which the colour-table check below
// reads byte by byte.
PaletteHandle SixteenColours() {
  std::vector<Rgb> colors;
  for (int i = 0; i < 16; ++i) {
    colors.push_back({static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i),
                      static_cast<std::uint8_t>(i)});
  }
  return MakePalette(colors);
}

TEST(DibInfo, EightBitHeaderAndColourTable) {
  const PaletteHandle palette = SixteenColours();
  const Bytes info = MakeDibInfo(186, 32, 8, palette.get());
  // 40 header bytes plus 256 four-byte entries gives 1064: the 8-bit table is padded to 256
  // entries rather than sized to the palette's 16.
  ASSERT_EQ(info.size(), 1064u);
  EXPECT_EQ(U32(info, 0), 40u);
  EXPECT_EQ(U32(info, 4), 186u);
  EXPECT_EQ(U32(info, 8), 32u);
  EXPECT_EQ(U16(info, 12), 1u);
  EXPECT_EQ(U16(info, 14), 8u);
  // Compression, image size and both resolution fields all stay zero.
  for (std::size_t at : {16u, 20u, 24u, 28u}) EXPECT_EQ(U32(info, at), 0u) << at;
  EXPECT_EQ(U32(info, 32), 256u);  // colours used
  EXPECT_EQ(U32(info, 36), 16u);   // colours important
  // Entry 3 as (blue, green, red, 0); entries 16 to 255 zero.
  EXPECT_EQ(info[40 + 12], 3);
  // Entry 3 starts at 40 + 3 * 4 = 52, blue first: blue 3, green 255 - 3 = 252, red 3 * 16 = 48.
  EXPECT_EQ(info[40 + 13], 252);
  EXPECT_EQ(info[40 + 14], 48);
  EXPECT_EQ(info[40 + 15], 0);
  // From 40 + 64 = 104 up to 1064, the 240 unused entries must all be zero.
  for (std::size_t i = 40 + 16 * 4; i < info.size(); ++i) ASSERT_EQ(info[i], 0) << i;

  // A 24-bit header without a palette carries no colour table, so it is exactly 40 bytes.
  const Bytes rgb_info = MakeDibInfo(3, 2, 24, nullptr);
  ASSERT_EQ(rgb_info.size(), 40u);
  EXPECT_EQ(U16(rgb_info, 14), 24u);
  EXPECT_EQ(U32(rgb_info, 32), 0u);
  EXPECT_EQ(U32(rgb_info, 36), 0u);
  // A 4-bit depth is rejected by the builder.
  EXPECT_THROW(MakeDibInfo(3, 2, 4, nullptr), GraphicsError);
}

TEST(DibInfo, AssembledFileLoadsIntoAnEightBitBitmap) {
  // What a DIB writer commits: rows bottom-up, the top row stored last.
  const PaletteHandle palette = SixteenColours();
  const std::int32_t w = 5, h = 3;
  // Padded byte length of one 8-bit row, as DIB rows are aligned to 32 bits.
  const std::size_t stride = AlignedRowBytes(w, 8, 32);
  Bytes pixels(stride * h, 0);
  // Image row y is stored at buffer row h - 1 - y, so row 0 ends up last, and y * w + x gives
  // pixels distinct values 0 to 14.
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      pixels[static_cast<std::size_t>(h - 1 - y) * stride + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(y * w + x);
    }
  }
  const Bytes info = MakeDibInfo(w, h, 8, palette.get());
  const Bytes file = AssembleBmpFile(info, pixels);
  // File header, then header and table, then rows, with nothing in between.
  ASSERT_EQ(file.size(), 14 + 1064 + pixels.size());
  EXPECT_EQ(file[0], 0x42);
  EXPECT_EQ(file[1], 0x4D);
  // Offset 2 holds the whole file size, offset 6 the reserved bytes, and offset 10 where the rows
  // begin: 14 + 1064 = 1078.
  EXPECT_EQ(U32(file, 2), file.size());
  EXPECT_EQ(U32(file, 6), 0u);
  EXPECT_EQ(U32(file, 10), 14u + 1064u);

  Bitmap b;
  int changes = 0;
  // Counts change notifications, so the test can show that one load raises exactly one.
  b.SetOnChange([&](Bitmap&) { ++changes; });
  b.LoadBmp(file);
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(b.GetPixelFormat(), PixelFormat::k8Bit);
  ASSERT_EQ(b.Width(), w);
  ASSERT_EQ(b.Height(), h);
  ASSERT_TRUE(b.GetPalette());
  // The loaded palette keeps all 256 table entries, not just the 16 important ones; entries past
  // 15 come back black because the table was zero-filled.
  EXPECT_EQ(b.GetPalette()->EntryCount(), 256u);
  EXPECT_EQ(b.GetPalette()->GetColor(3), palette->GetColor(3));
  EXPECT_EQ(b.GetPalette()->GetColor(200), kBlack);
  // Reading each (x, y) back as y * w + x shows the loader undid the bottom-up order.
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x)
      EXPECT_EQ(b.PixelValue(x, y), static_cast<std::uint32_t>(y * w + x));
  }
}

// 13 columns leave padding at the end of each row in the 1-, 8- and 24-bit formats (2, 13 and 39
// bytes of data).
TEST(Bmp, RoundTripInEveryFormat) {
  const PaletteHandle two = MakePalette(std::vector<Rgb>{{10, 20, 30}, {40, 50, 60}});
  struct Case {
    PixelFormat format;
    PaletteHandle palette;
  };
  // 1-bit and 8-bit with and without an explicit palette, plus the two direct-colour formats.
  const Case cases[] = {{PixelFormat::k1Bit, nullptr},          {PixelFormat::k1Bit, two},
                        {PixelFormat::k8Bit, SixteenColours()}, {PixelFormat::k8Bit, nullptr},
                        {PixelFormat::k24Bit, nullptr},         {PixelFormat::k32Bit, nullptr}};
  for (const Case& c : cases) {
    Bitmap b(13, 4, c.format, c.palette);
    for (std::int32_t y = 0; y < 4; ++y) {
      for (std::int32_t x = 0; x < 13; ++x) {
        // x * 7 + y * 31 wraps in uint8_t and varies from pixel to pixel.
        const auto v = static_cast<std::uint8_t>(x * 7 + y * 31);
        if (c.format == PixelFormat::k8Bit) {
          // 8-bit pixels are written straight into the row as indices below 16.
          b.Row(y)[x] = static_cast<std::uint8_t>(v % 16);
        } else if (c.format == PixelFormat::k1Bit) {
          // 1-bit pixels only ever get one of the two available colours, so SetPixel can store
          // each of them exactly.
          b.SetPixel(x, y, c.palette ? c.palette->GetColor(v & 1u) : ((v & 1u) ? kWhite : kBlack));
        } else {
          b.SetPixel(
              x, y,
              RgbColor(v, static_cast<std::uint8_t>(v * 3), static_cast<std::uint8_t>(255 - v)));
        }
      }
    }
    const Bitmap back = ReadBmp(WriteBmp(b));
    ASSERT_EQ(back.GetPixelFormat(), c.format);
    ASSERT_EQ(back.Width(), 13);
    ASSERT_EQ(back.Height(), 4);
    for (std::int32_t y = 0; y < 4; ++y) {
      for (std::int32_t x = 0; x < 13; ++x) {
        // Both the colour and the stored raw value must survive the round trip.
        ASSERT_EQ(back.Pixel(x, y), b.Pixel(x, y))
            << BitsPerPixel(c.format) << " " << x << "," << y;
        ASSERT_EQ(back.PixelValue(x, y), b.PixelValue(x, y));
      }
    }
  }
}

TEST(Bmp, TwentyFourBitFileBytes) {
  Bitmap b(2, 2, PixelFormat::k8Bit, MakePalette(std::vector<Rgb>{{1, 2, 3}, {4, 5, 6}}));
  b.Row(0)[0] = 0;
  b.Row(0)[1] = 1;
  b.Row(1)[0] = 1;
  b.Row(1)[1] = 0;
  const Bytes file = WriteBmp24(b);
  // 14 + 40 header bytes, no colour table, and two rows of 2 * 3 = 6 bytes each padded to 8.
  ASSERT_EQ(file.size(), 14u + 40u + 2 * 8);
  EXPECT_EQ(U32(file, 10), 54u);
  // The bit count is 24 even though the source bitmap is 8-bit paletted.
  EXPECT_EQ(U16(file, 14 + 14), 24u);
  EXPECT_EQ(U32(file, 14 + 8), 2u);  // positive height: bottom-up
  // Bottom row first: (4,5,6) (1,2,3), then the top row; each padded to 8 bytes.
  const Bytes rows(file.begin() + 54, file.end());
  // Palette colours are expanded and stored blue, green, red: entry 1 (4, 5, 6) becomes 6, 5, 4.
  EXPECT_EQ(rows, (Bytes{6, 5, 4, 3, 2, 1, 0, 0, 3, 2, 1, 6, 5, 4, 0, 0}));
  // A default-constructed, empty bitmap cannot be written.
  EXPECT_THROW(WriteBmp24(Bitmap()), GraphicsError);
}

TEST(Bmp, TopDownRowsAndLaterHeaderVersions) {
  Bitmap b(3, 2, PixelFormat::k24Bit);
  b.SetPixel(0, 0, RgbColor(9, 8, 7));
  // Three 24-bit pixels are 9 bytes, padded to the 12-byte stride used below.
  Bytes file = WriteBmp(b);
  // Flip to top-down by hand: negative height and rows reversed.
  const std::size_t stride = 12;
  Bytes flipped(file.begin(), file.begin() + 54);
  // A height of -2 in two's complement marks top-down storage.
  Set32(flipped, 14 + 8, static_cast<std::uint32_t>(-2));
  // Stored row 1 (the image's top row) is appended first, then stored row 0, so the rows really
  // are top-down.
  flipped.insert(flipped.end(), file.begin() + 54 + static_cast<std::ptrdiff_t>(stride),
                 file.end());
  flipped.insert(flipped.end(), file.begin() + 54,
                 file.begin() + 54 + static_cast<std::ptrdiff_t>(stride));
  EXPECT_EQ(ReadBmp(flipped).Pixel(0, 0), RgbColor(9, 8, 7));
  // A 108-byte header: the pixel offset says where the rows are.
  Bytes v4(file.begin(), file.begin() + 54);
  v4.insert(v4.end(), 68, 0);
  // Header size 108 and pixel offset 14 + 108 = 122; the reader must follow the offset rather than
  // assume 54.
  Set32(v4, 14, 108);
  Set32(v4, 10, 14 + 108);
  v4.insert(v4.end(), file.begin() + 54, file.end());
  EXPECT_EQ(ReadBmp(v4).Pixel(0, 0), RgbColor(9, 8, 7));
}

TEST(Bmp, BadImagesFailWithoutReadingPastTheBytes) {
  Bitmap b(5, 3, PixelFormat::k8Bit, MakePalette(std::vector<Rgb>{{1, 2, 3}}));
  const Bytes good = WriteBmp(b);
  ASSERT_NO_THROW(ReadBmp(good));
  // The info header starts after the 14-byte file header; the damage lambdas patch fields relative
  // to it.
  const std::size_t info = 14;
  struct Case {
    std::string name;
    std::function<void(Bytes&)> damage;
  };
  // Each case breaks one thing in a valid 5 x 3 8-bit file; "table cut" keeps only 100 bytes of
  // the colour table, and the huge sizes ask for far more row data than the file holds.
  const Case cases[] = {
      {"too short", [](Bytes& f) { f.resize(40); }},
      {"not BM", [](Bytes& f) { f[0] = 'X'; }},
      {"header size 12", [&](Bytes& f) { Set32(f, info, 12); }},
      {"header past end", [&](Bytes& f) { Set32(f, info, 0x7FFFFFF0); }},
      {"4 bits", [&](Bytes& f) { f[info + 14] = 4; }},
      {"compressed", [&](Bytes& f) { Set32(f, info + 16, 1); }},
      {"two planes", [&](Bytes& f) { f[info + 12] = 2; }},
      {"width 0", [&](Bytes& f) { Set32(f, info + 4, 0); }},
      {"negative width", [&](Bytes& f) { Set32(f, info + 4, 0xFFFFFFFF); }},
      {"height 0", [&](Bytes& f) { Set32(f, info + 8, 0); }},
      {"height INT32_MIN", [&](Bytes& f) { Set32(f, info + 8, 0x80000000u); }},
      {"too many colours", [&](Bytes& f) { Set32(f, info + 32, 257); }},
      {"table cut", [](Bytes& f) { f.resize(14 + 40 + 100); }},
      {"rows cut", [](Bytes& f) { f.pop_back(); }},
      {"pixel offset past end", [](Bytes& f) { Set32(f, 10, 0xFFFFFFFF); }},
      {"huge width", [&](Bytes& f) { Set32(f, info + 4, 0x7FFFFFFF); }},
      {"huge height", [&](Bytes& f) { Set32(f, info + 8, 0x7FFFFFFF); }},
  };
  // Every case starts from a fresh copy of the good file.
  for (const Case& c : cases) {
    Bytes file = good;
    c.damage(file);
    EXPECT_THROW(ReadBmp(file), GraphicsError) << c.name;
  }
  // A failed load leaves the bitmap as it was.
  Bitmap kept(2, 2, PixelFormat::k32Bit);
  // 10 bytes is shorter than the 14-byte file header.
  EXPECT_THROW(kept.LoadBmp(Bytes(10, 0)), GraphicsError);
  EXPECT_EQ(kept.Width(), 2);
  EXPECT_EQ(kept.GetPixelFormat(), PixelFormat::k32Bit);
}

TEST(Bmp, DamagedHeadersAndCutFilesNeverCrash) {
  // Deterministic damage of a valid image: every outcome is a bitmap or a GraphicsError
  // (the sanitizer build checks that nothing is read out of bounds).
  Bitmap b(7, 5, PixelFormat::k8Bit, MakePalette(std::vector<Rgb>(20, Rgb{9, 8, 7})));
  const Bytes good = WriteBmp(b);
  // A fixed seed makes the 3000 rounds reproducible.
  std::mt19937 random(20261211);
  int loaded = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes file = good;
    // One to four random byte changes per round.
    const int flips = 1 + round % 4;
    for (int i = 0; i < flips; ++i) {
      const std::size_t at = random() % 60;  // the two headers and the start of the table
      file[at] = static_cast<std::uint8_t>(random());
    }
    // Every third round also cuts the file to a random length from 0 to its full size.
    if (round % 3 == 0) file.resize(random() % (file.size() + 1));
    try {
      const Bitmap read = ReadBmp(file);
      // Any file that does load must yield positive dimensions.
      ASSERT_GT(read.Width(), 0);
      ASSERT_GT(read.Height(), 0);
      ++loaded;
    } catch (const GraphicsError&) {
    }
  }
  // Some damaged files must still load, so the success path is exercised too.
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace zephlet::graphics
