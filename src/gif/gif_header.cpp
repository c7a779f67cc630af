/*
 * Reads and writes the GIF screen header and the trailer byte. LoadFromStream checks the
 * signature, allowing four leading bytes before it, decodes the little-endian screen descriptor
 * and reads the global colour table when the flags ask for one. SaveToStream writes the same
 * layout back, padding the table to the size the flags give. A wrong trailer byte is only reported
 * as a warning, never raised.
 */
#include "gif/gif_header.h"

#include <cstring>

#include "gif/gif_error.h"
#include "runtime/little_endian.h"

namespace zephlet {

namespace {

// True when the first three bytes read "GIF" in any letter case; a 0x00 ends the text.
bool IsGIFSignature(const uint8_t* bytes) {
  // Lowercase letters are folded to upper case first, so "gif" and "Gif" match as well as "GIF".
  static constexpr char kGIF[] = "GIF";
  for (int i = 0; i < 3; ++i) {
    if (bytes[i] == 0) return false;
    const int upper = bytes[i] >= 'a' && bytes[i] <= 'z' ? bytes[i] - 'a' + 'A' : bytes[i];
    if (upper != kGIF[i]) return false;
  }
  return true;
}

}  // namespace

void TGIFHeader::LoadFromStream(Stream& stream) {
  const int64_t start = stream.Position();
  uint8_t signature[6];
  ReadExact(stream, signature, sizeof signature);
  if (!IsGIFSignature(signature)) {
    // Some files carry four bytes in front of the signature.
    stream.SetPosition(start + 4);
    ReadExact(stream, signature, sizeof signature);
    if (!IsGIFSignature(signature)) RaiseGIFError(gif_msg::kInvalidSignature);
  }
  // All six bytes are kept, the version letters included, so SaveToStream writes back the version
  // that was read.
  std::memcpy(Signature.data(), signature, sizeof signature);

  uint8_t descriptor[7];
  ReadExact(stream, descriptor, sizeof descriptor);
  runtime::LittleEndianReader fields(descriptor);
  LogicalWidth = fields.U16();
  LogicalHeight = fields.U16();
  ScreenFlags = fields.U8();
  BackgroundIndex = fields.U8();
  PixelAspect = fields.U8();

  if (HasGlobalMap()) {
    // The low three flag bits are a size code: code 3 gives 2 << 3 = 16 entries, code 7 gives 256.
    GlobalMap.ReadTable(stream, 2 << (ScreenFlags & 7));
  } else {
    GlobalMap.Clear();
  }
  // Changed runs on both paths, so a cleared map is announced just like a freshly read one.
  GlobalMap.Changed();
}

void TGIFHeader::SaveToStream(Stream& stream) {
  // A first signature byte of zero marks a header that was never loaded, and "GIF89a" is written
  // in its place.
  WriteBytes(stream, Signature[0] != 0 ? Signature.data() : "GIF89a", Signature.size());
  uint8_t descriptor[7] = {0, 0, 0, 0, ScreenFlags, BackgroundIndex, PixelAspect};
  runtime::PutU16(descriptor, 0, LogicalWidth);
  runtime::PutU16(descriptor, 2, LogicalHeight);
  WriteBytes(stream, descriptor, sizeof descriptor);
  if (HasGlobalMap()) {
    // The table size code decides how many entries the file holds; pad with black.
    const int n = 2 << (ScreenFlags & 7);
    // The entry count comes from the flags, not the map: entries past EntryCount are written as
    // GIFColor{}, and map entries beyond n are not written.
    for (int i = 0; i < n; ++i) {
      const GIFColor c = i < GlobalMap.EntryCount() ? GlobalMap.Entry(i) : GIFColor{};
      const uint8_t rgb[3] = {c.Red, c.Green, c.Blue};
      WriteBytes(stream, rgb, 3);
    }
  }
}

void TGIFHeader::Assign(const TGIFHeader& source) {
  if (&source == this) return;
  Signature = source.Signature;
  LogicalWidth = source.LogicalWidth;
  LogicalHeight = source.LogicalHeight;
  ScreenFlags = source.ScreenFlags;
  BackgroundIndex = source.BackgroundIndex;
  PixelAspect = source.PixelAspect;
  GlobalMap.Assign(source.GlobalMap);
}

void TGIFTrailer::LoadFromStream(Stream& stream) {
  uint8_t value = 0;
  // At end of stream ReadByte fails and nothing is reported; only a byte that is present but wrong
  // raises a severity-1 warning.
  if (ReadByte(stream, value) && value != 0x3B) ReportWarning(1, gif_msg::kInvalidTrailer);
}

void TGIFTrailer::SaveToStream(Stream& stream) {
  WriteByte(stream, 0x3B);
}

}  // namespace zephlet
