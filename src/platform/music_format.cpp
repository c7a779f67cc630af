/*
 * Tells a music file's format from its first bytes alone. MusicFormatOfFile reads at most
 * kMusicHeadSize bytes and hands only the bytes it got to MusicFormatOf. MusicFormatOf tries MIDI,
 * then RIFF MIDI and wave, then MPEG audio, and refuses the rest. MusicFormatName and
 * MusicExtensionFits map a format to its display name and to the extensions it accepts.
 */
#include "platform/music_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace zephlet {
namespace {

bool StartsWith(std::span<const uint8_t> bytes, std::size_t at, const char* tag) {
  const std::size_t length = std::strlen(tag);
  // The size check comes first, so a head cut short never matches and memcmp never reads past its
  // end.
  return bytes.size() >= at + length && std::memcmp(bytes.data() + at, tag, length) == 0;
}

bool IsMidiFile(std::span<const uint8_t> head) {
  // The four bytes after "MThd" must read 00 00 00 06.
  return StartsWith(head, 0, "MThd") && head.size() >= 8 && head[4] == 0 && head[5] == 0 &&
         head[6] == 0 && head[7] == 6;
}

bool IsId3Tag(std::span<const uint8_t> head) {
  if (!StartsWith(head, 0, "ID3") || head.size() < 10) return false;
  const bool known_version = head[3] >= 2 && head[3] <= 4 && head[4] != 0xFF;
  const bool sizes_sync_safe =
      std::all_of(head.begin() + 6, head.begin() + 10, [](uint8_t byte) { return byte < 0x80; });
  return known_version && sizes_sync_safe;
}

bool IsMpegAudioFrame(std::span<const uint8_t> head) {
  // 0xFF followed by a byte with its top three bits set gives the eleven sync bits.
  if (head.size() < 4 || head[0] != 0xFF || (head[1] & 0xE0) != 0xE0) return false;
  const unsigned version = (head[1] >> 3) & 0x3;
  const unsigned layer = (head[1] >> 1) & 0x3;
  const unsigned bit_rate = head[2] >> 4;
  const unsigned sample_rate = (head[2] >> 2) & 0x3;
  // For example, FF FB 90 64 gives version 3, layer 1, bit rate index 9 and sample rate index 0,
  // so it is accepted.
  return version != 1 && layer != 0 && bit_rate != 0xF && sample_rate != 3;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithExtension(std::string_view file_name, std::string_view extension) {
  if (file_name.size() < extension.size()) return false;
  const std::string_view end = file_name.substr(file_name.size() - extension.size());
  // Only the file name's characters are lowered, so the extensions passed in must be lower case:
  // ".MID" matches ".mid".
  return std::equal(end.begin(), end.end(), extension.begin(),
                    [](char a, char b) { return Lower(a) == b; });
}

}  // namespace

MusicFormat MusicFormatOf(std::span<const uint8_t> head) {
  if (IsMidiFile(head)) return MusicFormat::kMidi;
  if (StartsWith(head, 0, "RIFF") && StartsWith(head, 8, "RMID")) return MusicFormat::kMidi;
  if (StartsWith(head, 0, "RIFF") && StartsWith(head, 8, "WAVE")) return MusicFormat::kWave;
  // An ID3 header is accepted without looking at the audio that follows it.
  if (IsId3Tag(head) || IsMpegAudioFrame(head)) return MusicFormat::kMpegAudio;
  return MusicFormat::kRefused;
}

MusicFormat MusicFormatOfFile(const std::string& file_name) {
  std::ifstream file(file_name, std::ios::binary);
  std::array<uint8_t, kMusicHeadSize> head{};
  // A file shorter than the head fails the read with eof set and is still judged on what was read.
  // A file that cannot be opened sets no eof and is refused.
  if (!file.read(reinterpret_cast<char*>(head.data()), head.size()) && !file.eof())
    return MusicFormat::kRefused;
  return MusicFormatOf(
      std::span<const uint8_t>(head.data(), static_cast<std::size_t>(file.gcount())));
}

std::string_view MusicFormatName(MusicFormat format) {
  switch (format) {
    case MusicFormat::kMidi:
      return "MIDI";
    case MusicFormat::kWave:
      return "wave";
    case MusicFormat::kMpegAudio:
      return "MPEG audio";
    case MusicFormat::kRefused:
      break;
  }
  // kRefused falls through to here, and so does any value outside the enum.
  return "refused";
}

bool MusicExtensionFits(MusicFormat format, std::string_view file_name) {
  const auto any_of = [file_name](std::initializer_list<std::string_view> extensions) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [file_name](std::string_view e) { return EndsWithExtension(file_name, e); });
  };
  switch (format) {
    case MusicFormat::kMidi:
      return any_of({".mid", ".midi", ".rmi"});
    case MusicFormat::kWave:
      return any_of({".wav"});
    case MusicFormat::kMpegAudio:
      return any_of({".mp3", ".mp2", ".mpa"});
    case MusicFormat::kRefused:
      break;
  }
  // kRefused, and any value outside the enum, fits no extension.
  return false;
}

}  // namespace zephlet
