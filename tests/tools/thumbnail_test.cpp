// The thumbnailer's pieces: the first composed frame read within the thumbnail's budget,
// the scaling and the PNG encoding.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "character/character_file.h"
#include "character_regions.h"
#include "character_thumbnail.h"
#include "player_file_writer.h"
#include "png_image.h"
#include "support/gif_writer.h"

namespace zephlet::thumbnail {
namespace {

using test::GifWriter;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kTransparent = 0x01;
constexpr uint8_t kT = 3;

// A 4 x 3 screen, one 2 x 2 frame at (1, 1): red, transparent / black, white.
Bytes SmallCharacterGif() {
  return GifWriter()
      .Signature("GIF89a")
      .Screen(4, 3, 0x81)
      .Raw({255, 255, 255, 0, 0, 0, 200, 40, 40, 0, 255, 0})
      .GraphicControl(kTransparent, 10, kT)
      .Image(1, 1, 2, 2, {2, kT, 1, 0})
      .Trailer()
      .Data();
}

// The frame 0 the packer composes (every frame, the way the player's capture does)
// as the thumbnail shows it: painted pixels opaque, the others transparent black.
RgbaImage PackersFrame0(const Bytes& gif) {
  const pack::ComposedFrames composed = pack::ComposeFrames(gif);
  RgbaImage image{composed.on_white.width, composed.on_white.height, {}};
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      const uint8_t* bgr = composed.on_white.strip.Row(y) + 3 * static_cast<size_t>(x);
      const bool painted = composed.Painted(0, x, y);
      image.pixels.insert(image.pixels.end(),
                          {painted ? bgr[2] : uint8_t{0}, painted ? bgr[1] : uint8_t{0},
                           painted ? bgr[0] : uint8_t{0}, painted ? uint8_t{255} : uint8_t{0}});
    }
  }
  return image;
}

// A 4 x 3 screen with 4 global colours (white, black, red, green).
GifWriter Screen43() {
  return GifWriter()
      .Signature("GIF89a")
      .Screen(4, 3, 0x81)
      .Raw({255, 255, 255, 0, 0, 0, 200, 40, 40, 0, 255, 0});
}

struct Frame0Case {
  const char* name;
  Bytes gif;
};

class Frame0Test : public testing::TestWithParam<Frame0Case> {};

// The thumbnail reads and composes frame 0 alone; the picture is the one the player's
// capture of the whole animation gives.
TEST_P(Frame0Test, IsThePlayersFirstFrame) {
  const Bytes& gif = GetParam().gif;
  const RgbaImage expected = PackersFrame0(gif);
  const RgbaImage frame = FirstComposedFrame(gif);
  EXPECT_EQ(frame.width, expected.width);
  EXPECT_EQ(frame.height, expected.height);
  EXPECT_EQ(frame.pixels, expected.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Gifs, Frame0Test,
    testing::Values(Frame0Case{"OneFrame", SmallCharacterGif()},
                    Frame0Case{"TransparentFrameThenMore",
                               Screen43()
                                   .GraphicControl(kTransparent | 0x08, 10, kT)
                                   .Image(1, 1, 2, 2, {2, kT, 1, 0})
                                   .GraphicControl(0, 10, 0)
                                   .Image(0, 0, 4, 3, Bytes(12, 3))
                                   .Trailer()
                                   .Data()},
                    // A first frame of a comment only, which the clean-up drops.
                    Frame0Case{"CommentFrameFirst", Screen43()
                                                        .Comment("hello")
                                                        .Byte(0x00)
                                                        .NetscapeLoop(0)
                                                        .Image(0, 1, 3, 2, {2, 3, 2, 3, 2, 3})
                                                        .Image(0, 0, 1, 1, {1})
                                                        .Trailer()
                                                        .Data()},
                    Frame0Case{"InterlacedWithLocalTable",
                               Screen43()
                                   .Image(0, 0, 4, 3, {0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3}, 0x40, 4)
                                   .Image(0, 0, 2, 2, {1, 1, 1, 1})
                                   .Trailer()
                                   .Data()}),
    [](const testing::TestParamInfo<Frame0Case>& p) { return std::string(p.param.name); });

TEST(FirstComposedFrame, ReadsNothingAfterFrame0AndStaysInItsBudget) {
  // Frames after the first are never read: one of 8192 x 8192 and a broken block there
  // change nothing.
  Bytes tail_of_trouble = SmallCharacterGif();
  tail_of_trouble.pop_back();  // the trailer
  const Bytes vast_after =
      GifWriter().Raw(tail_of_trouble).ImageDescriptor(0, 0, 8192, 8192).Raw({2, 0, 0x99}).Data();
  EXPECT_EQ(FirstComposedFrame(vast_after).pixels, FirstComposedFrame(SmallCharacterGif()).pixels);

  // A screen of 65535 x 65535 and one tiny frame: a few dozen bytes asking for 4 Gpixel.
  const Bytes vast = GifWriter()
                         .Signature("GIF89a")
                         .Screen(65535, 65535, 0x80)
                         .Raw({0, 0, 0, 255, 255, 255})
                         .Image(0, 0, 1, 1, {1})
                         .Trailer()
                         .Data();
  EXPECT_THROW(FirstComposedFrame(vast), std::runtime_error);
  // Frames of extensions only ahead of frame 0 count against the budget too.
  GifWriter many = Screen43();
  for (int i = 0; i < 20000; ++i) many.Comment("x").Byte(0x00);
  EXPECT_THROW(FirstComposedFrame(many.Image(0, 0, 1, 1, {1}).Trailer().Data()),
               std::runtime_error);
}

TEST(FirstComposedFrame, IsOpaqueWherePaintedAndTransparentAroundIt) {
  const RgbaImage frame = FirstComposedFrame(SmallCharacterGif());
  ASSERT_EQ(frame.width, 4);
  ASSERT_EQ(frame.height, 3);
  const auto pixel = [&](int x, int y) {
    const uint8_t* p = &frame.pixels[4 * static_cast<size_t>(y * 4 + x)];
    return Bytes(p, p + 4);
  };
  EXPECT_EQ(pixel(1, 1), (Bytes{200, 40, 40, 255}));
  EXPECT_EQ(pixel(2, 1), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(pixel(1, 2), (Bytes{0, 0, 0, 255}));
  EXPECT_EQ(pixel(2, 2), (Bytes{255, 255, 255, 255}));
  for (const auto& [x, y] : {std::pair{0, 0}, {3, 0}, {0, 2}, {3, 2}, {1, 0}})
    EXPECT_EQ(pixel(x, y)[3], 0) << x << "," << y;
}

RgbaImage Image(int32_t width, int32_t height, const Bytes& pixels) {
  return RgbaImage{width, height, pixels};
}

TEST(ScaleToFit, ScalesDownOnlyKeepingProportionsAndWeighingByOpacity) {
  const RgbaImage small = Image(2, 1, {10, 20, 30, 255, 0, 0, 0, 0});
  EXPECT_EQ(ScaleToFit(small, 2).pixels, small.pixels);
  EXPECT_EQ(ScaleToFit(small, 256).width, 2);  // never up
  // 4 x 2 into 2: 2 x 1, each pixel a 2 x 2 block. A transparent pixel lends no colour.
  // Left block: two red pixels of different shades and two clear ones; right: all clear.
  const RgbaImage wide = Image(4, 2, {100, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                      200, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const RgbaImage half = ScaleToFit(wide, 2);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.pixels, (Bytes{150, 0, 0, 128, 0, 0, 0, 0}));
  // A long thin picture keeps at least one row.
  const RgbaImage line = ScaleToFit(Image(100, 1, Bytes(400, 255)), 10);
  EXPECT_EQ(line.width, 10);
  EXPECT_EQ(line.height, 1);
}

TEST(Png, ChecksumsMatchTheirKnownValues) {
  const std::string check = "123456789";
  const Bytes digits(check.begin(), check.end());
  EXPECT_EQ(Crc32(digits), 0xCBF43926u);
  const std::string wiki = "Wikipedia";
  EXPECT_EQ(Adler32(Bytes(wiki.begin(), wiki.end())), 0x11E60398u);
}

// The stored blocks of a picture larger than one block (65535 bytes) follow each other,
// each with its length and the length's complement, and only the last is final.
TEST(Png, StoredBlocksCarryEveryRowAfterItsFilterByte) {
  const RgbaImage image = Image(200, 100, Bytes(4 * 200 * 100, 7));
  const Bytes png = EncodePng(image);
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(Bytes(png.begin(), png.begin() + 8),
            (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  // IDAT after IHDR (8 + 25 bytes): the zlib header, then the blocks.
  const size_t idat = 33;
  EXPECT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
  size_t at = idat + 8 + 2;
  Bytes raw;
  for (;;) {
    const bool last = png[at] == 1;
    const size_t length = png[at + 1] | png[at + 2] << 8;
    EXPECT_EQ(length ^ (png[at + 3] | png[at + 4] << 8), 0xFFFFu);
    raw.insert(raw.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 5),
               png.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
    at += 5 + length;
    if (last) break;
  }
  ASSERT_EQ(raw.size(), 100u * (1 + 800));
  for (size_t y = 0; y < 100; ++y) EXPECT_EQ(raw[y * 801], 0) << y;
  EXPECT_EQ(Adler32(raw), static_cast<uint32_t>(png[at] << 24 | png[at + 1] << 16 |
                                                png[at + 2] << 8 | png[at + 3]));
  EXPECT_THROW(EncodePng(Image(0, 0, {})), std::invalid_argument);
}

TEST(ReadCharacterImage, ReadsTheGifOfCharacterAndPlayerFilesAndRefusesOthers) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("thumbnail-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const auto write = [&](const char* name, const Bytes& bytes) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
  };
  pack::PlayerFileParts parts;
  parts.settings = "[Move]\r\n";
  parts.gif = SmallCharacterGif();
  parts.regions = {Bytes(32, 0)};
  parts.program = MakeCharacterFile({});
  const Bytes expected = FirstComposedFrame(parts.gif).pixels;
  const auto thumbnail = [](const std::string& path) {
    return FirstComposedFrame(*ReadCharacterImage(path)).pixels;
  };
  EXPECT_EQ(thumbnail(write("c.zephlet", pack::BuildPlayerFile(parts))), expected);
  parts.program = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0};
  EXPECT_EQ(thumbnail(write("linux", pack::BuildPlayerFile(parts))), expected);
  parts.program = {'M', 'Z', 0, 0};
  EXPECT_EQ(thumbnail(write("w.exe", pack::BuildPlayerFile(parts))), expected);
  const std::string bare = write("bare.exe", {'M', 'Z', 0, 0, 0, 0, 0, 0});
  try {
    ReadCharacterImage(bare);
    ADD_FAILURE() << "no character, read";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), bare + ": this file holds no Zephlet character");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zephlet::thumbnail
