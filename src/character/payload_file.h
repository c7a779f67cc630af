// The payload reader: a character's pieces found from the end of a file, each by its
// first byte and its length. Both the start-up and the check of `zephlet FILE` read
// through it, so every size a file gives is checked against that file, before anything
// is allocated or read, in one place.
//
//   ... player program ... | SoundClip | MusicClip | RegionBlock | GifBlock |
//   SettingsText | SettingsLength (4 bytes, little-endian, 0 to 2^31 - 1)
//
// The floor is the lowest offset a piece may occupy: the file's start for a player
// program, past the signature for a character file (character_file.h), whose pieces
// never reach into it. A caller may name a higher one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "character/player_settings.h"
#include "gif/stream.h"

namespace zephlet {

// Real settings texts are a few hundred bytes. A longer one is not taken for a
// character: no file makes the player hold more than this of its settings.
inline constexpr int64_t kMaxSettingsLength = int64_t{1024} * 1024;

// An allocation for a piece failed; the file is refused rather than the player ended.
class PayloadMemoryError : public std::runtime_error {
 public:
  PayloadMemoryError() : std::runtime_error("Out of memory") {}
};

struct PayloadPiece {
  int64_t start = 0;
  int64_t length = 0;
  friend bool operator==(const PayloadPiece&, const PayloadPiece&) = default;
};

// Why a file's payload cannot be read, in the order the pieces are met.
enum class PayloadFault {
  kNone,
  kTooShort,         // no room for the settings length above the floor
  kNoSettings,       // the settings length is negative or reaches below the floor
  kSettingsTooLong,  // the settings text is longer than kMaxSettingsLength
  kGifOutside,       // GifSize negative or reaching below the floor
  kRegionsOutside,   // RgnAllSize likewise
  kMusicOutside,     // BGMusicSize likewise (music on)
  kSoundOutside,     // SndSize likewise (sound effect on)
};

// Where the pieces lie in the part of a file from `floor` to `end`.
struct PayloadLayout {
  int64_t floor = 0;
  int64_t end = 0;
  PayloadPiece settings;
  PayloadPiece gif;
  PayloadPiece regions;
  PayloadPiece music;  // empty when the music is off
  PayloadPiece sound;  // empty when the sound effect is off

  // Whether the piece lies wholly from the floor to the end.
  bool Holds(const PayloadPiece& piece) const;
  // The first piece of gif, regions, music, sound (music and sound only when their
  // switches are on) that does not lie in the file; kNone when all do.
  PayloadFault PiecesFault(const TPlayerSettings& settings) const;
};

// Places the settings text by its length (the file's last four bytes).
PayloadFault PlaceSettings(PayloadLayout& layout, int32_t settings_length);
// Places the pieces ahead of the settings text by the sizes its settings give. The
// settings' BGMusicSize is 0 when the music is off; the sound is placed only when on.
void PlacePieces(PayloadLayout& layout, const TPlayerSettings& settings);

class PayloadFile;

// A payload read as far as its settings: the settings text and its keys, and every piece
// placed by the sizes they give (in the file's Layout()).
struct PlacedPayload {
  // kNone, or why the settings text cannot be placed (kTooShort, kNoSettings,
  // kSettingsTooLong); then nothing past the settings length was read.
  PayloadFault fault = PayloadFault::kNone;
  int32_t settings_length = 0;
  std::vector<uint8_t> settings_text;
  TPlayerSettings settings;
  // The bytes the region entries take from the region block's start: the sum of the
  // entries' sizes that are above 0.
  int64_t region_bytes = 0;
};

// Places the payload of `file`: the settings length, the settings text, its keys, and the
// pieces ahead of it. Whether each piece lies inside the file is left to the caller
// (Layout().Holds, PiecesFault): the player and the check answer a missing piece
// differently. StreamReadError when the file cannot be read.
PlacedPayload ReadPayloadLayout(PayloadFile& file);

class PayloadFile {
 public:
  // Takes a file opened for reading (by the platform's OpenSharedRead in the player, by
  // the caller itself in the tools, which run no platform); closes it when done.
  PayloadFile(std::FILE* file, int64_t floor);
  ~PayloadFile();
  PayloadFile(const PayloadFile&) = delete;
  PayloadFile& operator=(const PayloadFile&) = delete;

  int64_t Size() const { return layout_.end; }
  // The lowest offset a piece may occupy.
  int64_t Floor() const { return layout_.floor; }
  // The pieces placed so far (PlaceSettings and PlacePieces on it).
  PayloadLayout& Layout() { return layout_; }

  // The last four bytes as a signed little-endian number; StreamReadError when the
  // file has fewer than four bytes above the floor.
  int32_t ReadTrailingLength();

  // Exactly the piece's bytes. StreamReadError, before anything is allocated, when
  // the piece does not lie wholly inside; PayloadMemoryError when it cannot be held.
  std::vector<uint8_t> Read(const PayloadPiece& piece);
  std::vector<uint8_t> Read(int64_t start, int64_t length) { return Read({start, length}); }
  bool Contains(int64_t start, int64_t length) const { return layout_.Holds({start, length}); }

  // Copies the piece to `out` a little at a time, so nothing of its size is held in
  // memory. StreamReadError as Read; false when `out` takes the bytes not whole.
  bool CopyTo(const PayloadPiece& piece, std::FILE* out);

  // The piece as a read-only stream for the GIF reader (StreamReadError as Read). It
  // reads through this file, which must outlive it.
  std::unique_ptr<Stream> OpenPiece(const PayloadPiece& piece);

  // Reads `count` bytes from `start`; false when they cannot be read whole.
  bool ReadAt(int64_t start, void* buffer, size_t count);

 private:
  std::FILE* file_ = nullptr;
  std::unique_ptr<std::streambuf> buffer_;  // reads the file at 64-bit offsets
  int64_t position_ = -1;                   // where the file stands; -1 when unknown
  PayloadLayout layout_;
};

}  // namespace zephlet
