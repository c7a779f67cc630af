/*
 * Reads and writes each extension kind's bytes after the shared introducer-and-label step in
 * TGIFExtension. Every class exposes a static descriptor with its label, its class resolver and
 * its factory. The application classes share ResolveAppClass, which looks at the block size and
 * signature and picks a registered class or the unknown-application class. The graphic control
 * extension links itself to its frame as FrameControl and sets the frame's HasTransparency. Data
 * sub-blocks are charged to the owner's read budget before they are kept.
 */
#include "gif/extensions.h"

#include <algorithm>
#include <cstring>

#include "gif/extension_registry.h"
#include "gif/gif_error.h"
#include "gif/gif_limits.h"
#include "gif/sub_image.h"
#include "runtime/little_endian.h"

namespace zephlet {

namespace {

// The 16-bit value is written little-endian, low byte first.
void WriteWord(Stream& stream, uint16_t value) {
  uint8_t bytes[2];
  runtime::PutU16(bytes, 0, value);
  WriteBytes(stream, bytes, 2);
}

// Serves as the Create entry of each concrete descriptor.
template <typename T>
std::unique_ptr<TGIFExtension> Make(TGIFSubImage* frame) {
  return std::make_unique<T>(frame);
}

}  // namespace

// ---- TGIFExtension

TGIFExtension::TGIFExtension(TGIFSubImage* frame)
    : TGIFItem(frame != nullptr ? frame->Image() : nullptr), frame_(frame) {}

void TGIFExtension::LoadFromStream(Stream& stream) {
  uint8_t start[2];
  ReadExact(stream, start, 2);
  if (start[0] != 0x21) RaiseGIFError(gif_msg::kInvalidIntroducer);
  if (start[1] != ExtensionLabel()) RaiseGIFError(gif_msg::kExtensionLabelMismatch);
}

void TGIFExtension::SaveToStream(Stream& stream) {
  const uint8_t start[2] = {0x21, ExtensionLabel()};
  WriteBytes(stream, start, 2);
}

// Reads nothing from the stream, leaving its position as it was.
const TGIFExtensionClass* TGIFExtension::KeepClass(const TGIFExtensionClass& self, Stream&) {
  return &self;
}

// ---- TGIFGraphicControlExtension

const TGIFExtensionClass& TGIFGraphicControlExtension::StaticClass() {
  static const TGIFExtensionClass kCls{"TGIFGraphicControlExtension", 0xF9, &KeepClass,
                                       &Make<TGIFGraphicControlExtension>};
  return kCls;
}

TGIFGraphicControlExtension::TGIFGraphicControlExtension(TGIFSubImage* frame)
    : TGIFExtension(frame) {
  // Only the frame's first graphic control extension controls it; later ones are kept in the list
  // but never become FrameControl.
  if (frame != nullptr && frame->FrameControl == nullptr) frame->FrameControl = this;
}

TGIFGraphicControlExtension::~TGIFGraphicControlExtension() {
  TGIFSubImage* frame = SubImage();
  if (frame == nullptr) return;
  if (TransparencyFlag()) frame->HasTransparency = false;
  if (frame->FrameControl == this) frame->FrameControl = nullptr;
}

void TGIFGraphicControlExtension::SetFrameDelay(uint16_t delay) {
  // The delay sits in Record bytes 2 and 3, low byte first.
  runtime::PutU16(Record, 2, delay);
}

void TGIFGraphicControlExtension::SetTransparencyFlag(bool on) {
  Record[1] = static_cast<uint8_t>(on ? Record[1] | 0x01 : Record[1] & ~0x01);
}

void TGIFGraphicControlExtension::SetWaitForInput(bool on) {
  Record[1] = static_cast<uint8_t>(on ? Record[1] | 0x02 : Record[1] & ~0x02);
}

void TGIFGraphicControlExtension::SetDisposalMode(DisposalMethod mode) {
  // Example: flags 0x01 with mode 2 give (0x01 & ~0x1C) | (2 << 2) = 0x09. Only bits 2 to 4
  // change.
  Record[1] = static_cast<uint8_t>((Record[1] & ~0x1C) | ((static_cast<uint8_t>(mode) & 7) << 2));
}

DisposalMethod DisposalOf(const TGIFSubImage& frame) {
  // DisposalMode answers the raw 0 to 7, so kUnspecified and the values 4 to 7 come back as read.
  return frame.FrameControl != nullptr ? frame.FrameControl->DisposalMode()
                                       : DisposalMethod::kLeaveInPlace;
}

void TGIFGraphicControlExtension::LoadFromStream(Stream& stream) {
  TGIFExtension::LoadFromStream(stream);
  // The six bytes are taken as they stand, whatever the block size says.
  uint8_t record[6];
  const size_t got = stream.Read(record, sizeof record);
  // Only the bytes that arrived are copied; the rest of Record keeps its earlier values.
  std::memcpy(Record.data(), record, got);
  if (got < sizeof record) {
    ReportWarning(1, gif_msg::kPrematureEnd);
    return;
  }
  // HasTransparency is set only after a full six-byte read.
  if (TransparencyFlag() && SubImage() != nullptr) SubImage()->HasTransparency = true;
}

void TGIFGraphicControlExtension::SaveToStream(Stream& stream) {
  TGIFExtension::SaveToStream(stream);
  WriteBytes(stream, Record.data(), Record.size());
}

// ---- TGIFTextExtension

const TGIFExtensionClass& TGIFTextExtension::StaticClass() {
  static const TGIFExtensionClass kCls{"TGIFTextExtension", 0x01, &KeepClass,
                                       &Make<TGIFTextExtension>};
  return kCls;
}

void TGIFTextExtension::LoadFromStream(Stream& stream) {
  TGIFExtension::LoadFromStream(stream);
  ReadExact(stream, Record.data(), Record.size());
  ReadDataLines(stream, TextLines, *this);
}

void TGIFTextExtension::SaveToStream(Stream& stream) {
  TGIFExtension::SaveToStream(stream);
  WriteBytes(stream, Record.data(), Record.size());
  WriteDataLines(stream, TextLines);
}

// ---- TGIFCommentExtension

const TGIFExtensionClass& TGIFCommentExtension::StaticClass() {
  static const TGIFExtensionClass kCls{"TGIFCommentExtension", 0xFE, &KeepClass,
                                       &Make<TGIFCommentExtension>};
  return kCls;
}

void TGIFCommentExtension::LoadFromStream(Stream& stream) {
  TGIFExtension::LoadFromStream(stream);
  ReadDataLines(stream, CommentLines, *this);
}

void TGIFCommentExtension::SaveToStream(Stream& stream) {
  TGIFExtension::SaveToStream(stream);
  WriteDataLines(stream, CommentLines);
}

// ---- TGIFApplicationExtension

const TGIFExtensionClass& TGIFApplicationExtension::StaticClass() {
  static const TGIFExtensionClass kCls{"TGIFApplicationExtension", 0xFF, &ResolveAppClass, nullptr};
  return kCls;
}

const TGIFExtensionClass* TGIFApplicationExtension::ResolveAppClass(const TGIFExtensionClass& self,
                                                                    Stream& stream) {
  // The start is kept so that an unrecognized block size can be rewound.
  const int64_t start = stream.Position();
  uint8_t block_size = 0;
  if (!ReadByte(stream, block_size)) return nullptr;
  // A 10-byte signature is consumed and mapped straight to the unknown class, with no registry
  // lookup.
  if (block_size == 10) {
    uint8_t skipped[10];
    if (stream.Read(skipped, sizeof skipped) != sizeof skipped) return nullptr;
    return &TGIFUnknownAppExtension::StaticClass();
  }
  Signature signature{};
  // With the abstract StaticClass as self, keeping it leads TGIFExtensionList to refuse the block,
  // because its Create is null.
  if (block_size != 11 || stream.Read(signature.data(), signature.size()) != signature.size()) {
    stream.SetPosition(start);
    return &self;
  }
  const TGIFExtensionClass* found = AppExtensionRegistry().Find(signature);
  // A signature with no registered class is kept as an unknown application block.
  return found != nullptr ? found : &TGIFUnknownAppExtension::StaticClass();
}

std::string TGIFApplicationExtension::AppSignatureText() const {
  // All 11 bytes are kept, including any zero bytes.
  return std::string(reinterpret_cast<const char*>(AppSignature.data()), AppSignature.size());
}

void TGIFApplicationExtension::LoadFromStream(Stream& stream) {
  TGIFExtension::LoadFromStream(stream);
  uint8_t block_size = 0;
  ReadExact(stream, &block_size, 1);
  if (block_size == 10) {
    // Zeroing first leaves the 11th signature byte at 0 after the 10 bytes are read.
    AppSignature.fill(0);
    ReadExact(stream, AppSignature.data(), 10);
  } else if (block_size < 10) {
    RaiseGIFError(gif_msg::kUnsupportedAppBlockSize);
  } else {
    ReadExact(stream, AppSignature.data(), AppSignature.size());
    // For a block size of 11 this skips nothing.
    stream.Seek(block_size - 11);
  }
  ReadAppData(stream);
}

void TGIFApplicationExtension::SaveToStream(Stream& stream) {
  TGIFExtension::SaveToStream(stream);
  // The size is always written as 11, so a block read with size 10 or above 11 is written back in
  // the 11-byte form, without the skipped bytes.
  WriteByte(stream, 11);
  WriteBytes(stream, AppSignature.data(), AppSignature.size());
  WriteAppData(stream);
}

// ---- TGIFAppExtNSLoop

const TGIFExtensionClass& TGIFAppExtNSLoop::StaticClass() {
  static const TGIFExtensionClass kCls{"TGIFAppExtNSLoop", 0xFF, &ResolveAppClass,
                                       &Make<TGIFAppExtNSLoop>};
  return kCls;
}

TGIFAppExtNSLoop::TGIFAppExtNSLoop(TGIFSubImage* frame) : TGIFApplicationExtension(frame) {
  // Copies exactly 11 bytes, without the string's terminating zero.
  std::memcpy(AppSignature.data(), "NETSCAPE2.0", AppSignature.size());
}

void TGIFAppExtNSLoop::ReadAppData(Stream& stream) {
  uint8_t size = 0;
  if (!ReadByte(stream, size)) return;
  while (size != 0) {
    uint8_t identifier = 0;
    ReadExact(stream, &identifier, 1);
    // Example: size 3 with identifier 1 gives left 2; the loop count takes both bytes, and the
    // Seek(0) skips nothing.
    int left = size - 1;  // the identifier is a byte of the sub-block
    // Only the low three bits of the identifier choose the sub-block kind.
    switch (identifier & 7) {
      case 1: {
        if (left < 2) RaiseGIFError(gif_msg::kInvalidData);
        uint8_t count[2];
        ReadExact(stream, count, 2);
        LoopCount = runtime::LittleEndianReader(count).U16();
        left -= 2;
        break;
      }
      case 2: {
        if (left < 4) RaiseGIFError(gif_msg::kInvalidData);
        uint8_t buffering[4];
        ReadExact(stream, buffering, 4);
        BufferingSize = runtime::LittleEndianReader(buffering).U32();
        left -= 4;
        break;
      }
      default:
        break;
    }
    // Skips whatever the sub-block holds beyond what was read, including all data of unknown
    // identifiers.
    stream.Seek(left);
    if (!ReadByte(stream, size)) return;
  }
}

void TGIFAppExtNSLoop::WriteAppData(Stream& stream) {
  WriteByte(stream, 3);
  WriteByte(stream, 1);
  WriteWord(stream, LoopCount);
  // The buffering sub-block is written only when it is non-zero. Its two words, low word first,
  // form the 32-bit little-endian value.
  if (BufferingSize != 0) {
    WriteByte(stream, 5);
    WriteByte(stream, 2);
    WriteWord(stream, static_cast<uint16_t>(BufferingSize));
    WriteWord(stream, static_cast<uint16_t>(BufferingSize >> 16));
  }
  WriteByte(stream, 0);
}

// ---- TGIFUnknownAppExtension

const TGIFExtensionClass& TGIFUnknownAppExtension::StaticClass() {
  static const TGIFExtensionClass kCls{"TGIFUnknownAppExtension", 0xFF, &ResolveAppClass,
                                       &Make<TGIFUnknownAppExtension>};
  return kCls;
}

void TGIFUnknownAppExtension::ReadAppData(Stream& stream) {
  RawBlocks.clear();
  uint8_t size = 0;
  if (!ReadByte(stream, size)) return;
  while (size != 0) {
    // The size is charged before the bytes are allocated and read.
    ChargeRead(kBlockReadCost + size);
    TGIFBlock block;
    block.BlockLength = size;
    block.BlockBytes.assign(size, 0);
    ReadExact(stream, block.BlockBytes.data(), size);
    RawBlocks.push_back(std::move(block));
    if (!ReadByte(stream, size)) return;
  }
}

void TGIFUnknownAppExtension::WriteAppData(Stream& stream) {
  for (const TGIFBlock& block : RawBlocks) {
    WriteByte(stream, block.BlockLength);
    // The output holds exactly BlockLength bytes: zero-padded when BlockBytes is shorter, cut when
    // it is longer, so it always matches the size byte.
    std::vector<uint8_t> bytes(block.BlockLength, 0);
    std::copy_n(block.BlockBytes.begin(),
                std::min<size_t>(block.BlockLength, block.BlockBytes.size()), bytes.begin());
    WriteBytes(stream, bytes.data(), bytes.size());
  }
  WriteByte(stream, 0);
}

// ---- data sub-block lines

void ReadDataLines(Stream& stream, std::vector<std::string>& lines, TGIFItem& owner) {
  lines.clear();
  uint8_t size = 0;
  if (!ReadByte(stream, size)) return;
  // 255 bytes is room for any size a single byte can give.
  char bytes[255];
  while (size != 0) {
    owner.ChargeRead(kBlockReadCost + size);
    ReadExact(stream, bytes, size);
    // Example: the sub-block "ab\0c" becomes the line "ab".
    lines.emplace_back(bytes, std::find(bytes, bytes + size, '\0'));
    if (!ReadByte(stream, size)) return;
  }
}

void WriteDataLines(Stream& stream, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // Example: a 300-byte line is written as one sub-block of 255 bytes and one of 45 bytes.
    for (size_t at = 0; at < line.size(); at += 255) {
      const size_t chunk = std::min<size_t>(255, line.size() - at);
      WriteByte(stream, static_cast<uint8_t>(chunk));
      WriteBytes(stream, line.data() + at, chunk);
    }
  }
  // The zero-size sub-block ends the data, even when there are no lines at all.
  WriteByte(stream, 0);
}

}  // namespace zephlet
