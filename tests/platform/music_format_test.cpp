// The music format decision: which first bytes name a format the player plays, and
// which file names fit a format.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/music_format.h"

namespace zephlet {
namespace {

// Copies each character as one byte. Callers that need zero bytes pass a string_view with an
// explicit length, because a view made from a bare literal stops at its first zero: "MThd\0\0\0\6"
// would shrink to "MThd".
std::vector<uint8_t> Bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Casts each int to uint8_t, so header bytes above 0x7F, such as 0xFF, can be written as plain
// numbers next to characters like 'I'.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (const int value : values) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

TEST(MusicFormatTest, NamesTheFormatFromTheFirstBytes) {
  using F = MusicFormat;
  // Each row pairs a head with the one format it must name. The MPEG rows follow the frame
  // header's bit layout: 0xFF 0xFB holds eleven sync bits, version bits 11 (MPEG-1) and layer bits
  // 01 (layer III). In 0xEB the version bits are 01, the reserved version; in 0xF9 the layer bits
  // are 00, the reserved layer. 0xC0 sets only two bits after 0xFF, so there are ten sync bits in
  // all. ID3v2 sizes are syncsafe, so a size byte of 0x80 breaks the tag.
  const struct {
    const char* what;
    std::vector<uint8_t> head;
    MusicFormat format;
  } cases[] = {
      {"standard MIDI file", Bytes(std::string_view("MThd\0\0\0\6\0\1\0\2", 12)), F::kMidi},
      {"RIFF RMID", Bytes(std::string_view("RIFF\x40\0\0\0RMIDdata", 16)), F::kMidi},
      {"RIFF WAVE", Bytes(std::string_view("RIFF\x24\0\0\0WAVEfmt ", 16)), F::kWave},
      {"ID3v2.3 tag", Bytes({'I', 'D', '3', 3, 0, 0, 0, 0, 0x10, 0x7F}), F::kMpegAudio},
      {"ID3v2.4 tag", Bytes({'I', 'D', '3', 4, 0, 0x80, 0, 0, 0, 0}), F::kMpegAudio},
      {"MPEG-1 layer III frame, 128 kbit/s, 44.1 kHz", Bytes({0xFF, 0xFB, 0x90, 0x64}),
       F::kMpegAudio},
      {"MPEG-2 layer II frame", Bytes({0xFF, 0xF5, 0x80, 0x00}), F::kMpegAudio},
      {"MPEG-2.5 layer III frame", Bytes({0xFF, 0xE3, 0x50, 0x00}), F::kMpegAudio},
      // Playlists, manifests and addresses: what a demuxer would follow elsewhere.
      {"HLS playlist", Bytes("#EXTM3U\n#EXT-X-TARGETDURATION:10\nhttp://127.0.0.1/leak\n"),
       F::kRefused},
      {"HLS playlist after a byte order mark", Bytes("\xEF\xBB\xBF#EXTM3U\n"), F::kRefused},
      {"DASH manifest",
       Bytes("<?xml version=\"1.0\"?><MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\">"), F::kRefused},
      {"PLS playlist", Bytes("[playlist]\nFile1=http://127.0.0.1/a.mp3\n"), F::kRefused},
      {"ASX playlist", Bytes("<ASX version=\"3.0\"><Entry><Ref href=\"http://x/\"/>"), F::kRefused},
      {"plain M3U", Bytes("http://127.0.0.1:8000/leak.mp3\n"), F::kRefused},
      {"URL text", Bytes("file:///etc/passwd"), F::kRefused},
      {"RIFF of another kind", Bytes(std::string_view("RIFF\x24\0\0\0AVI LIST", 16)), F::kRefused},
      {"Ogg", Bytes(std::string_view("OggS\0\2\0\0\0\0\0\0", 12)), F::kRefused},
      {"empty", {}, F::kRefused},
      // Headers cut short, and near misses.
      {"MThd alone", Bytes("MThd"), F::kRefused},
      {"MThd with another header length", Bytes(std::string_view("MThd\0\0\0\7", 8)), F::kRefused},
      {"RIFF without its kind", Bytes(std::string_view("RIFF\x24\0\0\0WAV", 11)), F::kRefused},
      {"RIFF alone", Bytes("RIFF"), F::kRefused},
      {"ID3 cut short", Bytes({'I', 'D', '3', 3, 0, 0, 0, 0, 0}), F::kRefused},
      {"ID3 of an unknown version", Bytes({'I', 'D', '3', 5, 0, 0, 0, 0, 0, 0}), F::kRefused},
      {"ID3 with a size byte of 0x80", Bytes({'I', 'D', '3', 3, 0, 0, 0x80, 0, 0, 0}), F::kRefused},
      {"frame sync cut short", Bytes({0xFF, 0xFB, 0x90}), F::kRefused},
      {"frame of the reserved version", Bytes({0xFF, 0xEB, 0x90, 0x00}), F::kRefused},
      {"frame of the reserved layer", Bytes({0xFF, 0xF9, 0x90, 0x00}), F::kRefused},
      {"frame of bit rate index 15", Bytes({0xFF, 0xFB, 0xF0, 0x00}), F::kRefused},
      {"frame of sample rate index 3", Bytes({0xFF, 0xFB, 0x9C, 0x00}), F::kRefused},
      {"ten sync bits only", Bytes({0xFF, 0xC0, 0x90, 0x00}), F::kRefused},
  };
  // Runs every row even after a failure, and names the failing row by its what text.
  for (const auto& c : cases) EXPECT_EQ(MusicFormatOf(c.head), c.format) << c.what;
}

// The file check judges only the head: "short.mid" holds just the 8-byte MThd header and is taken
// as MIDI, while the 4-byte "MThd alone" of the test above is refused.
TEST(MusicFormatTest, ReadsTheFirstBytesOfAFile) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir());
  const struct {
    const char* name;
    std::string content;
    MusicFormat format;
  } cases[] = {
      {"song.mid", std::string("MThd\0\0\0\6\0\0\0\1MTrk\0\0\0\4\0\xFF\x2F\0", 22),
       MusicFormat::kMidi},
      {"short.mid", std::string("MThd\0\0\0\6", 8), MusicFormat::kMidi},
      {"list.mid", "#EXTM3U\nhttp://127.0.0.1/leak\n", MusicFormat::kRefused},
      {"empty.mid", "", MusicFormat::kRefused},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / c.name).string();
    // The temporary stream is flushed and closed at the end of this statement, before the file is
    // read back. Binary mode keeps the zero and 0xFF bytes unchanged.
    std::ofstream(path, std::ios::binary) << c.content;
    EXPECT_EQ(MusicFormatOfFile(path), c.format) << c.name;
    // The file is removed after the check, so a failed expectation still leaves no file behind for
    // the next row.
    std::remove(path.c_str());
  }
  // A file that does not exist and a folder both give kRefused rather than an error.
  EXPECT_EQ(MusicFormatOfFile((dir / "missing.mid").string()), MusicFormat::kRefused);
  EXPECT_EQ(MusicFormatOfFile(dir.string()), MusicFormat::kRefused) << "a folder";
}

TEST(MusicFormatTest, ExtensionsFitOnlyTheirOwnFormat) {
  using F = MusicFormat;
  // The letters after the last dot decide, in any letter case and after either kind of path
  // separator. "song.mp3.url", a trailing blank, a bare "mid" and an empty name fit nothing, and
  // kRefused fits no name.
  const struct {
    MusicFormat format;
    const char* file_name;
    bool fits;
  } cases[] = {
      {F::kMidi, "/tmp/zepA1.tmp.mid", true},
      {F::kMidi, "C:\\Temp\\ZEPA1.TMP.MID", true},
      {F::kMidi, "song.midi", true},
      {F::kMidi, "song.rmi", true},
      {F::kWave, "clip.wav", true},
      {F::kMpegAudio, "song.mp3", true},
      {F::kMpegAudio, "song.Mp2", true},
      {F::kMpegAudio, "song.mpa", true},
      // The content decides the format: another format's extension does not fit.
      {F::kMidi, "song.wav", false},
      {F::kWave, "clip.mp3", false},
      {F::kMpegAudio, "song.mid", false},
      // Extensions of devices that follow playlists or addresses.
      {F::kMpegAudio, "song.asx", false},
      {F::kMpegAudio, "song.m3u", false},
      {F::kMpegAudio, "song.wma", false},
      {F::kMpegAudio, "song.mp3.url", false},
      {F::kMidi, "song.mid ", false},
      {F::kMidi, "mid", false},
      {F::kMidi, "", false},
      {F::kRefused, "song.mid", false},
  };
  // The failure text carries the format's printable name and the file name.
  for (const auto& c : cases)
    EXPECT_EQ(MusicExtensionFits(c.format, c.file_name), c.fits)
        << MusicFormatName(c.format) << " " << c.file_name;
}

}  // namespace
}  // namespace zephlet
