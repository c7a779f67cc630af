// The music formats the player plays, told apart by a music file's first bytes. The
// music is played from the file alone: a format is named by what the bytes begin with,
// and anything else (a playlist, a streaming manifest, an address, other text, a header
// cut short) is refused, so that nothing in the music can make a backend open another
// location.
//
//   MIDI        "MThd" and the header length 6 (big-endian): a standard MIDI file; or
//               "RIFF", a size, "RMID": one wrapped in a RIFF file
//   wave        "RIFF", a size, "WAVE"
//   MPEG audio  an ID3v2 tag's header: "ID3", major version 2 to 4, a revision below
//               0xFF, a flags byte and four size bytes below 0x80; or an MPEG audio
//               frame header: eleven sync bits, then no reserved version or layer, no
//               bit rate index 15 and no sample rate index 3 (layers I, II and III)
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zephlet {

enum class MusicFormat { kRefused, kMidi, kWave, kMpegAudio };

// What a backend's media open answers for a file of no format here: no device opens.
// A number the media control interface never answers.
constexpr uint32_t kMusicRefused = 0xFFFF0001;

// How many of the first bytes MusicFormatOf looks at, at most.
constexpr std::size_t kMusicHeadSize = 12;

// The format that `head` (a file's first bytes, or all of a shorter file) begins
// with; kRefused for anything else.
MusicFormat MusicFormatOf(std::span<const uint8_t> head);
// The format of the file's first bytes; kRefused when it cannot be read.
MusicFormat MusicFormatOfFile(const std::string& file_name);

// "MIDI", "wave", "MPEG audio"; "refused" for kRefused.
std::string_view MusicFormatName(MusicFormat format);

// Whether the file name ends in an extension of the format's own, in any case:
// ".mid", ".midi" or ".rmi" for MIDI, ".wav" for wave, ".mp3", ".mp2" or ".mpa" for
// MPEG audio; never for kRefused.
bool MusicExtensionFits(MusicFormat format, std::string_view file_name);

}  // namespace zephlet
