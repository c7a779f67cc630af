// Finding the payload's pieces from the end of the player file at start-up.
#include <gtest/gtest.h>

#include <memory>

#include "character/player_settings.h"
#include "player/program.h"
#include "player_fixture.h"

namespace zephlet::testing {
namespace {

// Pads a settings text with a comment line to exactly `size` bytes.
std::string PadSettings(std::string text, size_t size) {
  // The semicolon opens a comment line, the x's fill it and CRLF closes it, so the result is
  // exactly size bytes. The keys survive only when the text is at most size - 3 bytes. Example:
  // the 72-byte text below gets ';', 25 x's and CRLF, making 100 bytes.
  text += ";";
  text.resize(size - 2, 'x');
  return text + "\r\n";
}

// One region entry of size 0: the one-frame character is never shown, and the player
// stays open (without any entry it would end at start-up).
const std::string kHiddenCharacter = "[Rgn]\r\nRgnNum=1\r\n";

using PayloadTest = PlayerTest;

TEST_F(PayloadTest, PiecesOfTheThousandByteExample) {
  // Bytes 0-395 player, 396-595 regions, 596-895 GIF, 896-995 settings, 996-999 length.
  Bytes program(396, 0xEE);
  // The bytes run 0 to 199 in order, so each region entry's slice shows where it was cut.
  Bytes regions(200);
  for (size_t i = 0; i < regions.size(); ++i) regions[i] = static_cast<uint8_t>(i);
  // The GIF is 300 bytes, as GifSize says: the check below on 1000 bytes holds only with 396 + 200
  // + 300 + 100 + 4.
  const Bytes gif = TinyGif(300);
  const std::string settings = PadSettings(
      "[Gif]\r\nGifSize=300\r\n[Rgn]\r\nRgnAllSize=200\r\nRgnNum=2\r\nRgn0=120\r\nRgn1=80\r\n",
      100);
  const Bytes file = PlayerFile(program, Concat({regions, gif}), settings);
  ASSERT_EQ(file.size(), 1000u);

  TFrmMain& form = Start(file);
  EXPECT_FALSE(form.Closed());
  EXPECT_TRUE(GetPlatform().message_boxes.empty());
  // The length comes from the last four bytes, and the settings sit just ahead of them.
  EXPECT_EQ(form.SettingsLength, 100);
  EXPECT_EQ(ReadFile(form.SettingsFileName), ToBytes(settings));
  EXPECT_EQ(ReadFile(form.GifFileName), gif);
  // RgnNum=2 splits the 200-byte block in order: entry 0 gets file bytes 396 to 515 (Rgn0=120),
  // and entry 1 gets bytes 516 to 595 (Rgn1=80).
  ASSERT_EQ(form.Animation.RegionTable.Count(), 2u);
  EXPECT_EQ(form.Animation.RegionTable.Entries()[0].Data,
            Bytes(regions.begin(), regions.begin() + 120));
  EXPECT_EQ(form.Animation.RegionTable.Entries()[1].Data,
            Bytes(regions.begin() + 120, regions.end()));
  // With no [Sound] section, neither a clip nor a music file is made.
  EXPECT_TRUE(form.Sound.SoundClip.empty());
  EXPECT_TRUE(form.MusicFileName.empty());

  form.Close();
  // Closing deletes the settings and GIF temporary files.
  EXPECT_TRUE(GetPlatform().TempFiles().empty());
}

TEST_F(PayloadTest, MusicSizeCountsOnlyWhenMusicIsOn) {
  // BGMusic off with a size given: the sound clip lies just ahead of the regions.
  const Bytes sound = ToBytes("RIFF-sound");
  // If BGMusicSize were counted, the clip would be taken 5 bytes earlier, as "ogramRIFF-". The
  // checks below show the size is dropped and zeroed in the settings.
  const std::string settings =
      "[Gif]\r\nGifSize=35\r\n[Sound]\r\nBGMusic=0\r\nBGMusicSize=5\r\nOtherSnd=1\r\nSndSize="
      "10\r\n";
  TFrmMain& form = Start(PlayerFile(ToBytes("program"), Concat({sound, TinyGif()}), settings));
  EXPECT_EQ(form.Sound.SoundClip, sound);
  EXPECT_EQ(form.PlayerSettings.BGMusicSize, 0);
}

TEST_F(PayloadTest, NoSoundClipWithoutTheEffect) {
  // SndSize is given and the bytes are there, but OtherSnd=0 leaves the clip empty.
  const std::string settings = "[Gif]\r\nGifSize=35\r\n[Sound]\r\nOtherSnd=0\r\nSndSize=4\r\n";
  TFrmMain& form =
      Start(PlayerFile(ToBytes("program"), Concat({ToBytes("RIFF"), TinyGif()}), settings));
  EXPECT_TRUE(form.Sound.SoundClip.empty());
}

TEST_F(PayloadTest, MusicFileIsTheTemporaryNameWithTheExtension) {
  const Bytes music = ToBytes("MThd-music");
  const Bytes sound = ToBytes("RIFF");
  const std::string settings =
      "[Gif]\r\nGifSize=35\r\n[Sound]\r\nBGMusic=1\r\nBGMusicSize=10\r\nOtherSnd=1\r\nSndSize="
      "4\r\n" +
      kHiddenCharacter;
  TFrmMain& form =
      Start(PlayerFile(ToBytes("program"), Concat({sound, music, TinyGif()}), settings));
  ASSERT_FALSE(form.MusicFileName.empty());
  // Made with its extension: the only music file, and no file reserving its name.
  EXPECT_EQ(form.MusicFileName.rfind(GetPlatform().TempDirectory() + "zep", 0), 0u);
  // ".tmp.mid" ends in the extension that MusicExtensionFits accepts for kMidi.
  EXPECT_TRUE(form.MusicFileName.ends_with(".tmp.mid")) << form.MusicFileName;
  // There are three temporary files, for the settings, the GIF and the music; the sound clip is
  // held in the form's SoundClip, not in a file.
  EXPECT_EQ(GetPlatform().TempFiles().size(), 3u);
  EXPECT_EQ(ReadFile(form.MusicFileName), music);
  EXPECT_EQ(form.Sound.SoundClip, sound);
  form.Close();
  EXPECT_TRUE(GetPlatform().TempFiles().empty());
}

TEST_F(PayloadTest, SoundClipOutsideTheFileIsLeftEmpty) {
  const std::string settings =
      "[Gif]\r\nGifSize=35\r\n[Sound]\r\nOtherSnd=1\r\nSndSize=100000\r\n" + kHiddenCharacter;
  TFrmMain& form = Start(PlayerFile(ToBytes("program"), TinyGif(), settings));
  // A clip larger than the file is dropped, but start-up goes on and the form stays open.
  EXPECT_FALSE(form.Closed());
  EXPECT_TRUE(form.Sound.SoundClip.empty());
}

TEST_F(PayloadTest, RegionEntryCutShortKeepsOnlyTheBytesPresent) {
  const std::string settings =
      "[Gif]\r\nGifSize=35\r\n[Rgn]\r\nRgnAllSize=6\r\nRgnNum=2\r\nRgn0=4\r\nRgn1=2147483647\r\n";
  TFrmMain& form =
      Start(PlayerFile(ToBytes("program"), Concat({ToBytes("abcdef"), TinyGif()}), settings));
  // Rgn1 claims 2147483647 bytes but gets only the 2 bytes left in the 6-byte block, while entry 0
  // keeps its 4.
  ASSERT_EQ(form.Animation.RegionTable.Count(), 2u);
  EXPECT_EQ(form.Animation.RegionTable.Entries()[0].Data, ToBytes("abcd"));
  EXPECT_EQ(form.Animation.RegionTable.Entries()[1].Data, ToBytes("ef"));
}

// Whole runs of the player: how each start-up failure ends.
struct FailureCase {
  const char* name;
  Bytes file;
  const char* message;  // nullptr: the player closes without a message
};

// The default pieces are the 35-byte TinyGif, matching the GifSize=35 that most rows give.
Bytes WithSettings(const std::string& settings, const Bytes& pieces = TinyGif()) {
  return PlayerFile(ToBytes("program"), pieces, settings);
}

TEST_F(PayloadTest, StartUpFailuresEndThePlayerAndLeaveNoFiles) {
  // Rows with nullptr end quietly: no settings, an empty or broken GIF, or regions and music that
  // do not fit. A settings length or GIF size that the file cannot hold ends with the error box;
  // 0xFFFFFFF0 is the row named as a negative length.
  const FailureCase cases[] = {
      {"bare player", LittleEndian32(0), nullptr},
      {"empty GIF", WithSettings("[Gif]\r\nGifSize=0\r\n", {}), nullptr},
      {"not a GIF", WithSettings("[Gif]\r\nGifSize=35\r\n", Bytes(35, 'x')), nullptr},
      {"shorter than the length", ToBytes("ab"), "Stream read error."},
      {"settings longer than the file", Concat({ToBytes("abc"), LittleEndian32(1000)}),
       "Stream read error."},
      {"negative settings length", Concat({ToBytes("abc"), LittleEndian32(0xFFFFFFF0u)}),
       "Stream read error."},
      {"huge settings length", Concat({ToBytes("abc"), LittleEndian32(0x7FFFFFFFu)}),
       "Stream read error."},
      {"GIF larger than the file", WithSettings("[Gif]\r\nGifSize=100000\r\n"),
       "Stream read error."},
      {"negative GIF size", WithSettings("[Gif]\r\nGifSize=-5\r\n"), "Stream read error."},
      {"huge GIF size", WithSettings("[Gif]\r\nGifSize=2147483647\r\n"), "Stream read error."},
      {"regions larger than the file",
       WithSettings("[Gif]\r\nGifSize=35\r\n[Rgn]\r\nRgnAllSize=100000\r\n"), nullptr},
      {"negative region size", WithSettings("[Gif]\r\nGifSize=35\r\n[Rgn]\r\nRgnAllSize=-1\r\n"),
       nullptr},
      {"music larger than the file",
       WithSettings("[Gif]\r\nGifSize=35\r\n[Sound]\r\nBGMusic=1\r\nBGMusicSize=2147483647\r\n"),
       nullptr},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    GetPlatform().Reset();
    GetPlatform().own_path = program_dir_ + "/character.exe";
    WriteOwnFile(c.file);
    // RunPlayer returns 0 whether or not start-up failed.
    EXPECT_EQ(RunPlayer(), 0);
    if (c.message == nullptr) {
      EXPECT_TRUE(GetPlatform().message_boxes.empty());
    } else {
      ASSERT_EQ(GetPlatform().message_boxes.size(), 1u);
      EXPECT_EQ(GetPlatform().message_boxes[0].text, c.message);
      EXPECT_EQ(GetPlatform().message_boxes[0].caption, "Zephlet");
      EXPECT_EQ(GetPlatform().message_boxes[0].flags, mb::kOk | mb::kIconError);
    }
    // Each failure asks to quit, never shows the form, and removes every temporary file made so
    // far.
    EXPECT_TRUE(GetPlatform().quit_requested);
    EXPECT_FALSE(GetPlatform().form.visible);
    EXPECT_TRUE(GetPlatform().TempFiles().empty());
  }
}

TEST_F(PayloadTest, MissingOwnFileIsReportedWithItsPath) {
  // No own file is written, so opening it fails and the message names the path, with the full stop
  // added.
  RunPlayer();
  ASSERT_EQ(GetPlatform().message_boxes.size(), 1u);
  EXPECT_EQ(GetPlatform().message_boxes[0].text,
            "Cannot open file " + GetPlatform().own_path + ".");
}

TEST_F(PayloadTest, NoTemporaryNames) {
  // None for the settings file: reported; the message ends in a blank, so no full stop.
  WriteOwnFile(WithSettings("[Gif]\r\nGifSize=35\r\n"));
  // With 0, the first temporary name, the one for the settings file, already fails.
  GetPlatform().fail_temp_names_from = 0;
  RunPlayer();
  ASSERT_EQ(GetPlatform().message_boxes.size(), 1u);
  EXPECT_EQ(GetPlatform().message_boxes[0].text, "Cannot create file ");
  EXPECT_TRUE(GetPlatform().TempFiles().empty());

  // None for the GIF file: nothing to show; the player ends quietly.
  GetPlatform().Reset();
  // The own path is set again after Reset, to the same character.exe path the failure rows use.
  GetPlatform().own_path = program_dir_ + "/character.exe";
  // With 1, the settings name is granted and the second, the GIF's, fails.
  GetPlatform().fail_temp_names_from = 1;
  RunPlayer();
  EXPECT_TRUE(GetPlatform().message_boxes.empty());
  EXPECT_TRUE(GetPlatform().quit_requested);
  EXPECT_TRUE(GetPlatform().TempFiles().empty());
}

// In these rows a full stop is added unless the text ends in '.' or '-' or is empty; a backslash
// or a digit still gets one.
TEST_F(PayloadTest, FullStopRule) {
  struct Case {
    const char* message;
    const char* shown;
  } cases[] = {{"Stream read error", "Stream read error."},
               {"Done.", "Done."},
               {"Path C:\\", "Path C:\\."},
               {"Ends in 9", "Ends in 9."},
               {"Ends in -", "Ends in -"},
               {"", ""}};
  for (const Case& c : cases) {
    // message_boxes keeps growing across calls, and each row checks index 0.
    GetPlatform().message_boxes.clear();
    ShowApplicationError(c.message);
    ASSERT_EQ(GetPlatform().message_boxes.size(), 1u);
    EXPECT_EQ(GetPlatform().message_boxes[0].text, c.shown);
  }
}

}  // namespace
}  // namespace zephlet::testing
