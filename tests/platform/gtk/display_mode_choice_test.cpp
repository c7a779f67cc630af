// The primary output's modes as display modes: refresh rates from timings, the record
// that names a mode again, and the mode chosen for a request.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gtk/display_mode_choice.h"
#include "platform/platform.h"

namespace zephlet::gtk {
namespace {

TEST(DisplayModeChoiceTest, ModesSwitchOnlyOnAnXSessionWithXRandR12) {
  // A session counts as Wayland when the first argument is non-empty or the second is "wayland". A
  // null or empty first argument counts as absent.
  EXPECT_FALSE(WaylandSession(nullptr, nullptr));
  EXPECT_FALSE(WaylandSession("", "x11"));
  EXPECT_FALSE(WaylandSession(nullptr, "tty"));
  EXPECT_TRUE(WaylandSession("wayland-0", nullptr));
  EXPECT_TRUE(WaylandSession("wayland-0", "x11"));
  EXPECT_TRUE(WaylandSession(nullptr, "wayland"));

  EXPECT_TRUE(XWaylandOutput("XWAYLAND0"));
  EXPECT_FALSE(XWaylandOutput("DUMMY0"));
  EXPECT_FALSE(XWaylandOutput("HDMI-1"));

  // Arguments are major and minor versions: 1.2 and later, including 2.0, switch modes, while 1.1
  // and 0.9 do not.
  EXPECT_FALSE(RandrSwitchesModes(1, 1));
  EXPECT_FALSE(RandrSwitchesModes(0, 9));
  EXPECT_TRUE(RandrSwitchesModes(1, 2));
  EXPECT_TRUE(RandrSwitchesModes(1, 6));
  EXPECT_TRUE(RandrSwitchesModes(2, 0));
}

// Hertz is the dot clock over h_total times v_total, rounded. For example, 25,180,000 / 420,000 is
// 59.95, which gives 60. Interlaced doubles the result: 74,250,000 / 2,475,000 is 30, which gives
// 60. Double scan halves it: 12,590,000 / 104,800 is 120.1, which gives 60. A zero total gives 0.
TEST(DisplayModeChoiceTest, RefreshRateFromTimings) {
  const struct {
    std::uint64_t dot_clock;
    std::uint32_t h_total, v_total;
    bool interlaced, double_scan;
    std::uint32_t hertz;
  } cases[] = {
      {25'180'000, 800, 525, false, false, 60},     // 59.95 Hz
      {40'000'000, 1056, 628, false, false, 60},    // 60.32 Hz
      {78'750'000, 1312, 800, false, false, 75},    // 75.03 Hz
      {162'000'000, 2160, 1250, false, false, 60},  // exactly 60
      {74'250'000, 2200, 1125, true, false, 60},    // 1080i: 60 fields a second
      {12'590'000, 400, 262, false, true, 60},      // a double-scan 320 x 240
      {65'000'000, 0, 806, false, false, 0},        // no frame size
      {65'000'000, 1344, 0, false, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RefreshRate(c.dot_clock, c.h_total, c.v_total, c.interlaced, c.double_scan), c.hertz)
        << c.dot_clock << " " << c.h_total << " " << c.v_total;
}

TEST(DisplayModeChoiceTest, RecordNamesTheModeAgainAndForeignRecordsNameNone) {
  const OutputMode mode = {0x1234'5678'9abcULL, 1280, 960, 75};
  // ModeRecord carries the id, size and rate, and ReadModeRecord gives back an equal OutputMode.
  EXPECT_EQ(ReadModeRecord(ModeRecord(mode)), mode);

  // DescribeMode sets exactly the four field flags and stores the record, so a saved DisplayMode
  // names its mode again.
  const DisplayMode described = DescribeMode(mode, 32);
  EXPECT_EQ(described.fields,
            dm::kPelsWidth | dm::kPelsHeight | dm::kDisplayFrequency | dm::kBitsPerPel);
  EXPECT_EQ(described.width, 1280u);
  EXPECT_EQ(described.height, 960u);
  EXPECT_EQ(described.frequency, 75u);
  EXPECT_EQ(described.bits_per_pixel, 32u);
  EXPECT_EQ(ReadModeRecord(described.record), mode);

  std::vector<std::uint8_t> record = ModeRecord(mode);
  // Only a record of exactly ModeRecord's length with its first byte unchanged is read. Empty,
  // 156-byte, one-short, one-long and retagged records all give nothing.
  const std::vector<std::vector<std::uint8_t>> foreign = {
      {},
      std::vector<std::uint8_t>(156, 0),  // a Windows mode record
      std::vector<std::uint8_t>(record.begin(), record.end() - 1),
      [&] {
        std::vector<std::uint8_t> longer = record;
        longer.push_back(0);
        return longer;
      }(),
      [&] {
        std::vector<std::uint8_t> retagged = record;
        retagged[0] = 'W';
        return retagged;
      }(),
  };
  for (const auto& bytes : foreign) EXPECT_FALSE(ReadModeRecord(bytes)) << bytes.size();
}

// A display at 1024 x 768, 60 Hz, with two 800 x 600 modes at 75 Hz.
const std::vector<OutputMode> kModes = {
    {11, 1024, 768, 60}, {12, 800, 600, 60}, {13, 800, 600, 75},
    {14, 800, 600, 75},  {15, 640, 480, 60},
};
// The current mode is the first listed, 1024 x 768 at 60 Hz.
const OutputMode kCurrent = kModes[0];

// Only the fields, size, rate and record are set; the colour depth stays at DisplayMode's default.
DisplayMode Request(std::uint32_t fields, std::uint32_t width, std::uint32_t height,
                    std::uint32_t frequency, const std::vector<std::uint8_t>& record = {}) {
  DisplayMode mode;
  mode.fields = fields;
  mode.width = width;
  mode.height = height;
  mode.frequency = frequency;
  mode.record = record;
  return mode;
}

// A record's mode wins only when it fits the size and rate asked. For example, 72 Hz is 3 from 75
// and 12 from 60, so the first 75 Hz mode, id 13, is chosen. A saved kModes[3] comes back as 14,
// not its twin 13. Fields override the record, no size means the current mode, and a depth other
// than 32 is refused.
TEST(DisplayModeChoiceTest, ChoosesTheModeOfTheSizeAndRateAsked) {
  constexpr std::uint32_t kSize = dm::kPelsWidth | dm::kPelsHeight;
  constexpr std::uint32_t kSizeAndRate = kSize | dm::kDisplayFrequency;
  const auto record_of = [](std::size_t index) { return ModeRecord(kModes[index]); };
  const struct {
    const char* what;
    DisplayMode request;
    std::uint64_t chosen_id;  // 0: refused as a mode the output lacks
  } cases[] = {
      {"a size, the record of its first mode, that mode's rate",
       Request(kSizeAndRate, 800, 600, 60, record_of(1)), 12},
      {"the record's mode lacks the rate: the first of the size with it",
       Request(kSizeAndRate, 800, 600, 75, record_of(1)), 13},
      {"a rate the size lacks: the nearest", Request(kSizeAndRate, 800, 600, 72), 13},
      {"a rate of 0 or 1 is the default: the first of the size", Request(kSizeAndRate, 800, 600, 1),
       12},
      {"a saved mode is restored whole, not its first twin", DescribeMode(kModes[3], 32), 14},
      {"the fields win over the record: its size is not asked for",
       Request(kSize, 640, 480, 0, record_of(3)), 15},
      {"a size and no rate: the record's mode", Request(kSize, 800, 600, 0, record_of(3)), 14},
      {"no size in the fields or a record: the current one", Request(0, 0, 0, 0), 11},
      {"a size the output lacks", Request(kSizeAndRate, 1600, 1200, 60), 0},
      {"a size the output lacks, the record of another",
       Request(kSize, 1600, 1200, 0, record_of(0)), 0},
      {"no mode of no size", Request(kSize, 0, 0, 0), 0},
      {"a colour depth the display lacks", DescribeMode(kModes[1], 16), 0},
  };
  for (const auto& c : cases) {
    // The display's depth is 32; any other bits_per_pixel in a described mode is refused.
    const ModeChoice choice = ChooseMode(kModes, c.request, kCurrent, 32);
    if (c.chosen_id == 0) {
      EXPECT_EQ(choice.answer, disp_change::kBadMode) << c.what;
    } else {
      ASSERT_EQ(choice.answer, disp_change::kSuccessful) << c.what;
      EXPECT_EQ(kModes[choice.index].id, c.chosen_id) << c.what;
    }
  }
}

// With 75 Hz listed first, the default rate picks that first mode rather than the lowest rate. A
// saved mode whose id has vanished is matched by its size and rate instead.
TEST(DisplayModeChoiceTest, TheDefaultRateIsTheFirstModeAndASavedRateOutlivesItsId) {
  // An output that lists a size's highest rate first, as many do.
  const std::vector<OutputMode> modes = {
      {21, 1024, 768, 60}, {22, 800, 600, 75}, {23, 800, 600, 60}, {24, 800, 600, 56}};
  constexpr std::uint32_t kSize = dm::kPelsWidth | dm::kPelsHeight;
  const struct {
    const char* what;
    DisplayMode request;
    std::uint64_t chosen_id;
  } cases[] = {
      {"the default rate: the size's first mode, not its lowest rate",
       Request(kSize | dm::kDisplayFrequency, 800, 600, 0), 22},
      {"a rate of 1 is the default too", Request(kSize | dm::kDisplayFrequency, 800, 600, 1), 22},
      {"no rate asked for: the first mode", Request(kSize, 800, 600, 0), 22},
      {"a saved mode whose id is gone: its rate, not the first one",
       DescribeMode({99, 800, 600, 60}, 32), 23},
      {"the same at the lowest rate", DescribeMode({98, 800, 600, 56}, 32), 24},
  };
  for (const auto& c : cases) {
    const ModeChoice choice = ChooseMode(modes, c.request, modes[0], 32);
    ASSERT_EQ(choice.answer, disp_change::kSuccessful) << c.what;
    EXPECT_EQ(modes[choice.index].id, c.chosen_id) << c.what;
  }
}

TEST(DisplayModeChoiceTest, AnOutputWithoutModesHasNoneToChoose) {
  // With no modes, even the current mode described exactly is refused.
  EXPECT_EQ(ChooseMode({}, DescribeMode(kCurrent, 32), kCurrent, 32).answer, disp_change::kBadMode);
}

}  // namespace
}  // namespace zephlet::gtk
