// Where the samples of a wave file image lie and the caps the effect's pipeline takes them
// with: images as authoring tools write them, and the ones the pipeline must not get.
#include "platform/gtk/wave_samples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/wave_image.h"

namespace zephlet::gtk {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A chunk: its tag, its size (the body's own unless given), the body and the pad byte
// of an odd body.
Bytes Chunk(const char (&tag)[5], const Bytes& body, std::optional<std::uint32_t> size = {}) {
  Bytes out(tag, tag + 4);
  Put32(out, size.value_or(static_cast<std::uint32_t>(body.size())));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) out.push_back(0);
  return out;
}

// The body of a format chunk: 16 bytes, then for every tag but PCM the count of extra
// bytes and those bytes.
Bytes Format(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits,
             std::optional<Bytes> extra = {}) {
  Bytes out;
  Put16(out, tag);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * bits / 8);
  Put16(out, channels * bits / 8);
  Put16(out, bits);
  if (extra) {
    Put16(out, static_cast<std::uint32_t>(extra->size()));
    out.insert(out.end(), extra->begin(), extra->end());
  }
  return out;
}

// The extensible format's 22 extra bytes: valid bits, channel mask, the sub-format's
// kind in its first two bytes.
Bytes ExtensibleFormat(std::uint32_t kind, std::uint32_t channels, std::uint32_t bits) {
  Bytes extra;
  Put16(extra, bits);
  Put32(extra, channels == 2 ? 3 : 4);
  Put16(extra, kind);
  const std::uint8_t guid_rest[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  extra.insert(extra.end(), std::begin(guid_rest), std::end(guid_rest));
  return Format(0xFFFE, channels, 48000, bits, extra);
}

// "RIFF", the size of what follows (that of the chunks unless given), "WAVE", the chunks.
Bytes Riff(std::initializer_list<Bytes> chunks, std::optional<std::uint32_t> size = {}) {
  Bytes body = {'W', 'A', 'V', 'E'};
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  Bytes out = {'R', 'I', 'F', 'F'};
  Put32(out, size.value_or(static_cast<std::uint32_t>(body.size())));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

const Bytes kSamples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // samples of any kind

std::string Caps(const char* format, int rate, int channels) {
  return std::string("audio/x-raw,format=") + format +
         ",layout=interleaved,rate=" + std::to_string(rate) +
         ",channels=" + std::to_string(channels);
}

struct Case {
  const char* name;
  Bytes image;
  std::string caps;           // empty: no samples
  std::size_t data_at = 0;    // where the samples begin in the image
  std::size_t data_size = 0;  // whole frames only
};

std::vector<Case> Cases() {
  const Bytes pcm16 = Chunk("fmt ", Format(1, 2, 22050, 16));
  const Bytes data = Chunk("data", kSamples);
  const Bytes list = Chunk("LIST", {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 2, 0, 0, 0, 'x', 0});
  return {
      {"PCM, 16 bits, stereo", Riff({pcm16, data}), Caps("S16LE", 22050, 2), 44, 12},
      {"PCM, 8 bits, mono", Riff({Chunk("fmt ", Format(1, 1, 11025, 8)), data}),
       Caps("U8", 11025, 1), 44, 12},
      {"PCM, 24 bits, mono", Riff({Chunk("fmt ", Format(1, 1, 44100, 24)), data}),
       Caps("S24LE", 44100, 1), 44, 12},
      {"PCM, 32 bits, mono", Riff({Chunk("fmt ", Format(1, 1, 8000, 32)), data}),
       Caps("S32LE", 8000, 1), 44, 12},
      {"float, 32 bits, mono", Riff({Chunk("fmt ", Format(3, 1, 44100, 32, Bytes{})), data}),
       Caps("F32LE", 44100, 1), 46, 12},
      {"float, 64 bits, mono", Riff({Chunk("fmt ", Format(3, 1, 44100, 64, Bytes{})), data}),
       Caps("F64LE", 44100, 1), 46, 8},
      {"extensible PCM, 16 bits, stereo", Riff({Chunk("fmt ", ExtensibleFormat(1, 2, 16)), data}),
       Caps("S16LE", 48000, 2), 68, 12},
      {"extensible float, 32 bits, stereo", Riff({Chunk("fmt ", ExtensibleFormat(3, 2, 32)), data}),
       Caps("F32LE", 48000, 2), 68, 8},
      {"six channels: no positions", Riff({Chunk("fmt ", Format(1, 6, 48000, 16)), data}),
       Caps("S16LE", 48000, 6) + ",channel-mask=(bitmask)0x0", 44, 12},
      {"the data before the format", Riff({data, pcm16}), Caps("S16LE", 22050, 2), 20, 12},
      {"a LIST chunk before the data", Riff({pcm16, list, data}), Caps("S16LE", 22050, 2), 66, 12},
      {"an odd chunk and its pad byte before the data",
       Riff({pcm16, Chunk("junk", {1, 2, 3}), data}), Caps("S16LE", 22050, 2), 56, 12},
      {"odd data: its last partial frame left out",
       Riff({pcm16, Chunk("data", {1, 2, 3, 4, 5, 6, 7})}), Caps("S16LE", 22050, 2), 44, 4},
      {"bytes after the RIFF data: not read",
       [&] {
         Bytes image = Riff({pcm16, data});
         const Bytes more = Chunk("data", kSamples);
         image.insert(image.end(), more.begin(), more.end());
         return image;
       }(),
       Caps("S16LE", 22050, 2), 44, 12},
      {"a second data chunk: the first plays", Riff({pcm16, Chunk("data", {1, 2, 3, 4}), data}),
       Caps("S16LE", 22050, 2), 44, 4},
      // Refused.
      {"less than one frame", Riff({pcm16, Chunk("data", {1, 2, 3})}), ""},
      {"empty data", Riff({pcm16, Chunk("data", {})}), ""},
      {"a data chunk longer than the file", Riff({pcm16, Chunk("data", kSamples, 4000)}), ""},
      {"no format chunk", Riff({data}), ""},
      {"no data chunk", Riff({pcm16, list}), ""},
      {"a format chunk too short", Riff({Chunk("fmt ", {1, 0, 2, 0, 0x22, 0x56}), data}), ""},
      {"mu-law", Riff({Chunk("fmt ", Format(7, 1, 8000, 8, Bytes{})), data}), ""},
      {"A-law", Riff({Chunk("fmt ", Format(6, 1, 8000, 8, Bytes{})), data}), ""},
      {"ADPCM", Riff({Chunk("fmt ", Format(2, 1, 22050, 4, Bytes(32, 0))), data}), ""},
      {"extensible mu-law", Riff({Chunk("fmt ", ExtensibleFormat(7, 2, 8)), data}), ""},
      {"extensible without its sub-format",
       Riff({Chunk("fmt ", Format(0xFFFE, 2, 48000, 16, Bytes{})), data}), ""},
      {"PCM, 12 bits", Riff({Chunk("fmt ", Format(1, 1, 22050, 12)), data}), ""},
      {"float, 16 bits", Riff({Chunk("fmt ", Format(3, 1, 22050, 16, Bytes{})), data}), ""},
      {"no channels", Riff({Chunk("fmt ", Format(1, 0, 22050, 16)), data}), ""},
      {"nine channels", Riff({Chunk("fmt ", Format(1, 9, 22050, 16)), data}), ""},
      {"rate 0", Riff({Chunk("fmt ", Format(1, 2, 0, 16)), data}), ""},
      {"no RIFF header", Bytes{'R', 'I', 'F', 'F'}, ""},
      {"nothing", Bytes{}, ""},
  };
}

TEST(WaveSamplesTest, FindsTheSamplesOfThePlayedFormatsInPlace) {
  for (const Case& c : Cases()) {
    const std::optional<WaveSamples> samples = FindWaveSamples(c.image);
    if (c.caps.empty()) {
      EXPECT_FALSE(samples) << c.name << ": " << samples->caps;
      continue;
    }
    EXPECT_FALSE(WaveImageFault(c.image)) << c.name << ": the case is no valid image";
    ASSERT_TRUE(samples) << c.name;
    EXPECT_EQ(samples->caps, c.caps) << c.name;
    EXPECT_EQ(samples->data.data(), c.image.data() + c.data_at) << c.name;
    EXPECT_EQ(samples->data.size(), c.data_size) << c.name;
  }
}

// Sizes that point past the bytes: the check refuses the image before the samples are
// looked for, and the search reads no byte past the image either way.
TEST(WaveSamplesTest, SizesPastTheBytes) {
  const Bytes pcm16 = Chunk("fmt ", Format(1, 2, 22050, 16));
  const Bytes long_data = Riff({pcm16, Chunk("data", kSamples, 4000)});
  EXPECT_TRUE(WaveImageFault(long_data));
  EXPECT_FALSE(FindWaveSamples(long_data));

  const Bytes long_riff = Riff({pcm16, Chunk("data", kSamples)}, 4000);
  EXPECT_TRUE(WaveImageFault(long_riff));
  const std::optional<WaveSamples> samples = FindWaveSamples(long_riff);
  ASSERT_TRUE(samples);
  EXPECT_EQ(samples->data.data() + samples->data.size(), long_riff.data() + long_riff.size());
}

}  // namespace
}  // namespace zephlet::gtk
