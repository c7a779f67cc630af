#include "character/payload_file.h"

#include <algorithm>
#include <array>
#include <ext/stdio_filebuf.h>
#include <ios>
#include <new>

#include "character/character_file.h"
#include "character/player_settings.h"
#include "character/settings_text.h"
#include "runtime/file_errors.h"
#include "runtime/little_endian.h"

namespace zephlet {
namespace {

// The piece of `length` bytes that ends where `end` begins.
PayloadPiece Before(int64_t end, int64_t length) {
  return {end - length, length};
}

// Reads from the file and copies pass through buffers of this size.
constexpr size_t kReadBuffer = 64 * 1024;

// A piece of a payload file as a stream; positions are relative to the piece.
class PieceStream : public Stream {
 public:
  PieceStream(PayloadFile& file, const PayloadPiece& piece) : file_(file), piece_(piece) {}
  size_t Read(void* buffer, size_t count) override {
    if (position_ >= piece_.length) return 0;
    const auto take = static_cast<size_t>(std::min<int64_t>(
        piece_.length - position_, static_cast<int64_t>(std::min<size_t>(count, 1 << 30))));
    if (!file_.ReadAt(piece_.start + position_, buffer, take)) return 0;
    position_ += static_cast<int64_t>(take);
    return take;
  }
  size_t Write(const void*, size_t) override { return 0; }
  int64_t Position() const override { return position_; }
  void SetPosition(int64_t position) override { position_ = position < 0 ? 0 : position; }
  int64_t Size() const override { return piece_.length; }

 private:
  PayloadFile& file_;
  PayloadPiece piece_;
  int64_t position_ = 0;
};

}  // namespace

bool PayloadLayout::Holds(const PayloadPiece& piece) const {
  return piece.length >= 0 && piece.start >= floor && piece.start <= end &&
         piece.length <= end - piece.start;
}

PayloadFault PayloadLayout::PiecesFault(const TPlayerSettings& s) const {
  if (!Holds(gif)) return PayloadFault::kGifOutside;
  if (!Holds(regions)) return PayloadFault::kRegionsOutside;
  if (s.BGMusic && !Holds(music)) return PayloadFault::kMusicOutside;
  if (s.OtherSnd && !Holds(sound)) return PayloadFault::kSoundOutside;
  return PayloadFault::kNone;
}

PayloadFault PlaceSettings(PayloadLayout& layout, int32_t settings_length) {
  if (layout.end - layout.floor < 4) return PayloadFault::kTooShort;
  layout.settings = Before(layout.end - 4, settings_length);
  if (!layout.Holds(layout.settings)) return PayloadFault::kNoSettings;
  if (settings_length > kMaxSettingsLength) return PayloadFault::kSettingsTooLong;
  return PayloadFault::kNone;
}

void PlacePieces(PayloadLayout& layout, const TPlayerSettings& s) {
  // Sizes are 32-bit and offsets 64-bit: no sum of them can overflow.
  layout.gif = Before(layout.settings.start, s.GifSize);
  layout.regions = Before(layout.gif.start, s.RgnAllSize);
  layout.music = Before(layout.regions.start, s.BGMusic ? s.BGMusicSize : 0);
  layout.sound = Before(layout.music.start, s.OtherSnd ? s.SndSize : 0);
}

PlacedPayload ReadPayloadLayout(PayloadFile& file) {
  PlacedPayload placed;
  PayloadLayout& layout = file.Layout();
  if (layout.end - layout.floor < 4) {
    placed.fault = PayloadFault::kTooShort;
    return placed;
  }
  placed.settings_length = file.ReadTrailingLength();
  // A length that is negative, reaches out of the file or passes kMaxSettingsLength is
  // refused before anything of it is read.
  placed.fault = PlaceSettings(layout, placed.settings_length);
  if (placed.fault != PayloadFault::kNone) return placed;
  placed.settings_text = file.Read(layout.settings);
  placed.settings = ParsePlayerSettings(SettingsText(std::string_view(
      reinterpret_cast<const char*>(placed.settings_text.data()), placed.settings_text.size())));
  PlacePieces(layout, placed.settings);
  for (const int32_t size : placed.settings.RgnSizes)
    if (size > 0) placed.region_bytes += size;
  return placed;
}

PayloadFile::PayloadFile(std::FILE* file, int64_t floor) : file_(file) {
  layout_.floor = std::max<int64_t>(floor, 0);
  // Read through the file's descriptor by a stream buffer: its offsets are 64-bit on every
  // system, so a file of 2 GiB or more is measured, not misread.
  if (file_ != nullptr) {
    buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(file_, std::ios::in, kReadBuffer);
    const std::streamoff end = buffer_->pubseekoff(0, std::ios::end, std::ios::in);
    if (end > 0) layout_.end = static_cast<int64_t>(end);
  }
  // A character file's signature is no room for pieces.
  std::array<uint8_t, kCharacterFileSignature.size()> head = {};
  if (layout_.end >= static_cast<int64_t>(head.size()) && ReadAt(0, head.data(), head.size()))
    layout_.floor = std::max(layout_.floor, PayloadFloor(head));
}

PayloadFile::~PayloadFile() {
  // The stream buffer leaves the file it was given open.
  buffer_.reset();
  if (file_ != nullptr) std::fclose(file_);
}

bool PayloadFile::ReadAt(int64_t start, void* buffer, size_t count) {
  if (count == 0) return true;
  if (buffer_ == nullptr || start < 0) return false;
  // The GIF reader reads a few bytes at a time: reads that follow each other need no seek.
  if (start != position_ && buffer_->pubseekpos(static_cast<std::streamoff>(start), std::ios::in) !=
                                std::streampos(static_cast<std::streamoff>(start))) {
    position_ = -1;
    return false;
  }
  if (buffer_->sgetn(static_cast<char*>(buffer), static_cast<std::streamsize>(count)) !=
      static_cast<std::streamsize>(count)) {
    position_ = -1;
    return false;
  }
  position_ = start + static_cast<int64_t>(count);
  return true;
}

std::vector<uint8_t> PayloadFile::Read(const PayloadPiece& piece) {
  if (!layout_.Holds(piece)) throw StreamReadError();
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(piece.length));
  } catch (const std::bad_alloc&) {
    throw PayloadMemoryError();
  } catch (const std::length_error&) {
    throw PayloadMemoryError();
  }
  if (!ReadAt(piece.start, bytes.data(), bytes.size())) throw StreamReadError();
  return bytes;
}

bool PayloadFile::CopyTo(const PayloadPiece& piece, std::FILE* out) {
  if (!layout_.Holds(piece)) throw StreamReadError();
  std::vector<uint8_t> chunk(kReadBuffer);
  for (int64_t done = 0; done < piece.length;) {
    const auto take = static_cast<size_t>(std::min<int64_t>(piece.length - done, kReadBuffer));
    if (!ReadAt(piece.start + done, chunk.data(), take)) throw StreamReadError();
    if (std::fwrite(chunk.data(), 1, take, out) != take) return false;
    done += static_cast<int64_t>(take);
  }
  return true;
}

std::unique_ptr<Stream> PayloadFile::OpenPiece(const PayloadPiece& piece) {
  if (!layout_.Holds(piece)) throw StreamReadError();
  return std::make_unique<PieceStream>(*this, piece);
}

int32_t PayloadFile::ReadTrailingLength() {
  std::array<uint8_t, 4> bytes = {};
  if (layout_.end - layout_.floor < 4 || !ReadAt(layout_.end - 4, bytes.data(), bytes.size()))
    throw StreamReadError();
  return *runtime::ReadS32(bytes, 0);
}

}  // namespace zephlet
