/*
 * Tests MakePlayerFileParts, which checks a GIF and optional region data and sound. It either
 * throws a one-line runtime_error or returns the parts for the player file. Regions are computed
 * from the frames when none are given; given ones are kept, with a warning when their count
 * differs from the frame count. Small GIFs come from GifWriter, WAVE images are built chunk by
 * chunk, and region entries come from MakeRegionData. Refusals() lists each case with the message
 * fragment it must produce, and a single loop runs every case.
 */
#include "pack_inputs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/region_data.h"
#include "support/gif_writer.h"

namespace zephlet::pack {
namespace {

using test::GifWriter;

// Two frames on a 2 x 2 screen, each one opaque pixel; the second keeps the first.
Bytes TwoFrameGif() {
  // Four palette colours; each frame is one pixel, at (0, 0) and then at (1, 1).
  return GifWriter().Header(2, 2, 4).Image(0, 0, 1, 1, {1}).Image(1, 1, 1, 1, {2}).Trailer().Data();
}

// A one-pixel frame on a screen of width x height, `frames` times.
Bytes TinyFramesGif(uint16_t width, uint16_t height, int frames) {
  GifWriter writer;
  writer.Header(width, height, 2);
  // Every frame is one pixel at the origin, so only the screen size and the frame count differ
  // between cases.
  for (int i = 0; i < frames; ++i) writer.Image(0, 0, 1, 1, {1});
  return writer.Trailer().Data();
}

void Append(Bytes& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Little-endian: 100 is written as 64 00 00 00.
void Append32(Bytes& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A RIFF WAVE image of the given chunks; `riff_size` replaces the true size when given.
Bytes Wave(const std::vector<std::pair<std::string, Bytes>>& chunks,
           std::optional<uint32_t> riff_size = std::nullopt) {
  // Each chunk is its tag, its unpadded size and its data, plus a pad byte when the size is odd.
  // The good_wave below is 4 + (8 + 16) + (8 + 3 + 1) = 40 bytes of body.
  Bytes body;
  Append(body, "WAVE");
  for (const auto& [tag, data] : chunks) {
    Append(body, tag);
    Append32(body, static_cast<uint32_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    if (data.size() % 2 == 1) body.push_back(0);
  }
  Bytes wave;
  Append(wave, "RIFF");
  // The RIFF size counts the body from "WAVE" on, not the 8 bytes of "RIFF" and the size itself.
  // An override lets a case claim more than is present.
  Append32(wave, riff_size.value_or(static_cast<uint32_t>(body.size())));
  wave.insert(wave.end(), body.begin(), body.end());
  return wave;
}

// PCM, one channel, 8000 samples a second, 8 bits.
const Bytes kPcmFormat = {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0};

Bytes Region(std::vector<graphics::Rect> rects) {
  return graphics::MakeRegionData(rects);
}

Bytes Concat(std::vector<Bytes> pieces) {
  Bytes out;
  for (const Bytes& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

// A nullopt region or sound means that input is not given at all, unlike an empty one.
struct Refusal {
  const char* name;
  Bytes gif;
  std::optional<Bytes> regions;
  std::optional<Bytes> sound;
  const char* message;  // a part of the message; null: accepted
};

std::vector<Refusal> Refusals() {
  const Bytes good_gif = TwoFrameGif();
  // Each entry is a 32-byte header plus one 16-byte rectangle, 48 bytes, so the pair is 96 bytes.
  // That is where odd_tail's extra byte sits, matching "damaged region data at byte 96".
  const Bytes two_regions = Concat({Region({{0, 0, 1, 1}}), Region({{1, 1, 2, 2}})});
  // The reader keeps what it read of cut image data; a cut descriptor is an error.
  const Bytes cut_gif = GifWriter().Header(2, 2, 4).Raw({0x2C, 0, 0}).Data();
  Bytes wrong_type = Region({{0, 0, 1, 1}});
  // Byte 4 is the entry's type. Placed after the 32-byte empty Region({}), this entry is entry 1
  // at byte 32.
  wrong_type[4] = 2;
  Bytes wrong_header = Region({});
  // A header size of 40 where every entry's is 32.
  wrong_header[0] = 40;
  Bytes cut_region = Region({{0, 0, 1, 1}, {1, 1, 2, 2}});
  // Two rectangles make 32 + 32 = 64 bytes; dropping one leaves 63.
  cut_region.resize(cut_region.size() - 1);
  Bytes odd_tail = two_regions;
  odd_tail.push_back(0);
  // A grid of 300 + 300 one-pixel bars: 300 + 300 x 300 boxes on a screen of 600 x 600,
  // and no more than 100 + 100 x 100 on one of 200 x 200.
  std::vector<graphics::Rect> bars;
  for (int32_t i = 0; i < 300; ++i) {
    bars.push_back({2 * i, 0, 2 * i + 1, 600});
    bars.push_back({0, 2 * i, 600, 2 * i + 1});
  }
  const Bytes grid = Region(bars);
  const Bytes good_wave = Wave({{"fmt ", kPcmFormat}, {"data", {0x80, 0x80, 0x80}}});
  Bytes not_wave = good_wave;
  // Byte 8 is the "W" of "WAVE", just after "RIFF" and the size.
  not_wave[8] = 'X';
  Bytes long_data = Wave({{"fmt ", kPcmFormat}, {"data", {0}}});
  // 12 bytes of RIFF header and "WAVE", 24 of format chunk and 4 of the data tag put the size at
  // byte 40. It claims 100 bytes where only 1 follows.
  long_data[40] = 100;  // the data chunk's size, after RIFF, WAVE and the format chunk
  Bytes extensible_format = kPcmFormat;
  extensible_format[0] = 0xFE;  // not PCM: needs the 2-byte count of extra bytes, then them
  // The count claims 22 extra bytes that never follow.
  extensible_format.insert(extensible_format.end(), {22, 0});
  // Appending the data chunk after the whole RIFF image puts it outside the declared RIFF size, so
  // that case is read as having no data chunk.
  return {
      {"everything usable", good_gif, two_regions, good_wave, nullptr},
      {"not a GIF", GifWriter().Header(2, 2, 2, "JIF89a").Trailer().Data(), std::nullopt,
       std::nullopt, "the GIF does not load: Invalid GIF signature"},
      {"GIF cut short", cut_gif, std::nullopt, std::nullopt,
       "the GIF does not load: Premature end of data"},
      {"GIF without frames", GifWriter().Header(2, 2, 2).Trailer().Data(), std::nullopt,
       std::nullopt, "the GIF has no frames"},
      {"strip wider than a bitmap", TinyFramesGif(65535, 1, 17), std::nullopt, std::nullopt,
       "the player cannot paint the GIF: "},
      // Refused by the player's read budget before a bitmap could be too large for it.
      {"screen past the read budget", TinyFramesGif(65535, 65535, 1), std::nullopt, std::nullopt,
       "the GIF does not load: Image too large to read"},
      {"region of another type", good_gif, Concat({Region({}), wrong_type}), std::nullopt,
       "region data entry 1 at byte 32 is not a region"},
      {"region header of 40 bytes", good_gif, wrong_header, std::nullopt, "damaged region data"},
      {"region cut short", good_gif, cut_region, std::nullopt, "cut short"},
      {"a byte after the last region", good_gif, odd_tail, std::nullopt,
       "damaged region data at byte 96"},
      {"region of too many boxes", TinyFramesGif(600, 600, 1), grid, std::nullopt,
       "the region of frame 0 has more than 65536 boxes"},
      {"the same region cut to a smaller screen", TinyFramesGif(200, 200, 1), grid, std::nullopt,
       nullptr},
      {"sound without WAVE", good_gif, std::nullopt, not_wave, "no RIFF WAVE header"},
      {"sound shorter than 12 bytes", good_gif, std::nullopt, Bytes{'R', 'I', 'F', 'F'},
       "no RIFF WAVE header"},
      {"RIFF size past the end", good_gif, std::nullopt,
       Wave({{"fmt ", kPcmFormat}, {"data", {0}}}, 0xFFFFFFF0u), "passes the end of the file"},
      {"chunk past the RIFF size", good_gif, std::nullopt,
       Concat({Wave({{"fmt ", kPcmFormat}}), Bytes{'d', 'a', 't', 'a', 9, 0, 0, 0}}),
       "no data chunk"},
      {"chunk size past the RIFF data", good_gif, std::nullopt, long_data,
       "a chunk passes the end of the RIFF data"},
      {"format too short", good_gif, std::nullopt,
       Wave({{"fmt ", Bytes(kPcmFormat.begin(), kPcmFormat.begin() + 14)}, {"data", {0}}}),
       "format chunk is too short"},
      {"other format without its extra bytes", good_gif, std::nullopt,
       Wave({{"fmt ", extensible_format}, {"data", {0}}}), "format chunk is too short"},
      {"no data chunk", good_gif, std::nullopt, Wave({{"fmt ", kPcmFormat}}), "no data chunk"},
      {"no format chunk", good_gif, std::nullopt, Wave({{"data", {0}}}), "no format chunk"},
  };
}

// Every case packs behind the same two-byte MZ program, so only the GIF, regions and sound differ.
TEST(MakePlayerFileParts, RefusesWhatThePlayerCannotUse) {
  for (const Refusal& c : Refusals()) {
    SCOPED_TRACE(c.name);
    PackInputs inputs;
    inputs.program = {'M', 'Z'};
    inputs.gif = c.gif;
    inputs.regions = c.regions;
    inputs.sound = c.sound;
    std::vector<std::string> warnings;
    if (c.message == nullptr) {
      EXPECT_NO_THROW(MakePlayerFileParts(inputs, warnings));
      continue;
    }
    try {
      MakePlayerFileParts(inputs, warnings);
      // ADD_FAILURE rather than FAIL keeps the loop going, so one accepted case does not hide the
      // rest.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      // The command prints the message as a single stderr line, so a newline inside it would break
      // that line.
      EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
  }
}

// Without region data the regions are computed per frame. Frame 1 keeps frame 0 under it, so its
// region holds both pixels.
TEST(MakePlayerFileParts, ComputesRegionsOrWarnsWhenGivenOnesDoNotMatchTheFrames) {
  PackInputs inputs;
  inputs.gif = TwoFrameGif();
  std::vector<std::string> warnings;
  const PlayerFileParts computed = MakePlayerFileParts(inputs, warnings);
  ASSERT_EQ(computed.regions.size(), 2u);
  EXPECT_EQ(graphics::ParseRegionData(computed.regions[1]),
            (std::vector<graphics::Rect>{{0, 0, 1, 1}, {1, 1, 2, 2}}));
  EXPECT_TRUE(warnings.empty());

  const Bytes one_region = Region({{0, 0, 2, 2}});
  // One given region for two frames is kept as given, not recomputed. `warnings` was still empty
  // after the first call, so the single entry comes from this call.
  inputs.regions = one_region;
  const PlayerFileParts given = MakePlayerFileParts(inputs, warnings);
  EXPECT_EQ(given.regions, std::vector<Bytes>{one_region});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "the region data has 1 entries for 2 frames");
}

}  // namespace
}  // namespace zephlet::pack
