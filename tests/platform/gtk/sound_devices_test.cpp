// Whether the desktop counts as having wave and MIDI output, from what it has.
#include "platform/gtk/sound_devices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zephlet::gtk {
namespace {

// The five facts in the order kCases uses them: sound server, wave parser, file source and
// converters, MIDI decoder, soundfont.
constexpr SoundFacts kEverything = {true, true, true, true, true};

struct Case {
  const char* name;
  SoundFacts facts;
  int wave;
  int midi;
};

// Wave output needs the sound server and the wave parser. MIDI output needs the server, the file
// source and converters, the decoder and a soundfont. Missing any one of its needs drops that
// count to 0.
const Case kCases[] = {
    {"everything", kEverything, 1, 1},
    {"no sound server", {false, true, true, true, true}, 0, 0},
    {"no wave parser", {true, false, true, true, true}, 0, 1},
    {"no file source or converters", {true, true, false, true, true}, 1, 0},
    {"no MIDI decoder", {true, true, true, false, true}, 1, 0},
    {"no soundfont", {true, true, true, true, false}, 1, 0},
    {"nothing", {}, 0, 0},
};

TEST(SoundDevicesTest, CountsFollowWhatIsThere) {
  for (const Case& c : kCases) {
    EXPECT_EQ(WaveOutCount(c.facts), c.wave) << c.name;
    EXPECT_EQ(MidiOutCount(c.facts), c.midi) << c.name;
  }
}

TEST(SoundDevicesTest, TheSystemsDefaultSoundFontComesFirst) {
  std::set<std::string> present = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                   "/usr/share/sounds/sf2/default-GM.sf2"};
  const auto exists = [&](const std::string& path) { return present.count(path) > 0; };
  EXPECT_EQ(FindSoundFont(exists), "/usr/share/sounds/sf2/default-GM.sf2");
  present.erase("/usr/share/sounds/sf2/default-GM.sf2");
  EXPECT_EQ(FindSoundFont(exists), "/usr/share/sounds/sf2/TimGM6mb.sf2");
  present.clear();
  EXPECT_EQ(FindSoundFont(exists), "");
}

}  // namespace
}  // namespace zephlet::gtk
