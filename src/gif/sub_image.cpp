#include "gif/sub_image.h"

#include <algorithm>

#include "gif/extensions.h"
#include "gif/gif_error.h"
#include "gif/gif_image.h"
#include "gif/gif_limits.h"
#include "gif/lzw/lzw_decoder.h"
#include "runtime/little_endian.h"

namespace zephlet {

TGIFSubImage::TGIFSubImage(TGIFImage* image)
    : TGIFItem(image), LocalMap(this), ExtensionBlocks(this) {}

TGIFSubImage::~TGIFSubImage() {
  // Extensions reach back into the frame when freed, so they go while it is whole.
  ExtensionBlocks.Clear();
  FreePixels();
}

void TGIFSubImage::AllocatePixels(uint8_t fill) {
  AllocateUnsetPixels();
  std::fill_n(pixels_.get(), pixel_count_, fill);
}

void TGIFSubImage::AllocateUnsetPixels() {
  FreePixels();
  // 64-bit arithmetic: 65535 x 65535 does not fit a 32-bit size.
  const int64_t count = int64_t{FrameWidth} * int64_t{FrameHeight};
  if (count == 0) return;
  if (count > kMaxFramePixels) throw OutOfMemoryError();
  if (Image() != nullptr) Image()->ReservePixels(count);
  try {
    pixels_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(count));
  } catch (...) {
    if (Image() != nullptr) Image()->ReleasePixels(count);
    throw;
  }
  pixel_count_ = static_cast<size_t>(count);
}

void TGIFSubImage::FreePixels() {
  if (pixel_count_ == 0) return;
  if (Image() != nullptr) Image()->ReleasePixels(static_cast<int64_t>(pixel_count_));
  pixels_.reset();
  pixel_count_ = 0;
}

bool TGIFSubImage::IsEmpty() const {
  return pixel_count_ == 0 || FrameWidth == 0 || FrameHeight == 0;
}

TGIFColorMap& TGIFSubImage::ActiveMap() {
  if (LocalMap.EntryCount() > 0) return LocalMap;
  if (Image() != nullptr && Image()->GlobalMap().EntryCount() > 0) return Image()->GlobalMap();
  return LocalMap;
}

void TGIFSubImage::Clear() {
  FreeFrameBitmap();
  FreeFrameMask();
  ExtensionBlocks.Clear();
  LocalMap.Clear();
  LocalMap.Changed();
  FreePixels();
  FrameWidth = 0;
  FrameHeight = 0;
  HasTransparency = false;
  FrameControl = nullptr;
}

void TGIFSubImage::LoadFromStream(Stream& stream) {
  Clear();
  // Every frame, pictured or not, gets a composed frame and a strip cell of the screen.
  if (Image() != nullptr) {
    const TGIFHeader& screen = Image()->ScreenHeader();
    ChargeRead(kFrameReadCost + int64_t{screen.LogicalWidth} * screen.LogicalHeight);
  }
  ExtensionBlocks.LoadFromStream(stream, this);

  uint8_t next = 0;
  if (!ReadByte(stream, next)) return;  // extensions only, at the end of the data
  stream.Seek(-1);
  if (next == 0x3B || next == 0x00) return;  // extensions only

  // Any other byte starts an image descriptor; the separator is kept, not checked.
  uint8_t descriptor[10];
  ReadExact(stream, descriptor, sizeof descriptor);
  runtime::LittleEndianReader fields(descriptor);
  Separator = fields.U8();
  FrameLeft = fields.U16();
  FrameTop = fields.U16();
  FrameWidth = fields.U16();
  FrameHeight = fields.U16();
  FrameFlags = fields.U8();

  if (FrameWidth == 0 || FrameHeight == 0) {
    if (Image() != nullptr) {
      FrameHeight = Image()->ScreenHeader().LogicalHeight;
      FrameWidth = Image()->ScreenHeader().LogicalWidth;
    }
    ReportWarning(1, gif_msg::kImageExceedsScreen);
  }
  // Counted before the table is read and the pixels allocated and decoded. Interlaced rows
  // are decoded into a buffer of their own first, as large again.
  ChargeRead(int64_t{FrameWidth} * FrameHeight * (IsInterlaced() ? 2 : 1));

  if (HasLocalMap()) {
    LocalMap.ReadTable(stream, 2 << (FrameFlags & 7));
    LocalMap.Changed();
  }

  DecodeFrameData(*this, stream);
}

void TGIFSubImage::SaveToStream(Stream& stream) {
  ExtensionBlocks.SaveToStream(stream);
  if (!IsEmpty()) RaiseGIFError(gif_msg::kWriteNotSupported);
}

void TGIFSubImage::Assign(const TGIFSubImage& source) {
  if (&source == this) return;
  Clear();
  if (source.IsEmpty()) return;

  Separator = source.Separator;
  FrameLeft = source.FrameLeft;
  FrameTop = source.FrameTop;
  FrameWidth = source.FrameWidth;
  FrameHeight = source.FrameHeight;
  FrameFlags = source.FrameFlags;
  HasTransparency = source.HasTransparency;

  AllocatePixels(0);
  const int32_t count = std::min(PixelCount(), source.PixelCount());
  if (count > 0) std::copy_n(source.Pixels(), count, Pixels());

  LocalMap.Assign(source.LocalMap);

  if (source.ExtensionBlocks.Count() > 0) {
    // The extensions travel through their written form, so this frame gets its own.
    MemoryStream buffer;
    for (int i = 0; i < source.ExtensionBlocks.Count(); ++i) {
      source.ExtensionBlocks.Extension(i).SaveToStream(buffer);
    }
    buffer.SetPosition(0);
    ExtensionBlocks.LoadFromStream(buffer, this);
  }

  // The bitmap is copied, the mask is not: MaskWanted stays set, so the first transparent
  // drawing of the copy rebuilds both.
  if (source.CachedBitmap) CachedBitmap = std::make_unique<graphics::Bitmap>(*source.CachedBitmap);
}

namespace {

// The decoder's warnings come from the frame, and the image data it gathers is counted
// against the frame's read budget.
class FrameWarnings : public lzw::WarningSink, public lzw::BlockBudget {
 public:
  explicit FrameWarnings(TGIFSubImage& frame) : frame_(frame) {}
  void Warning(const char* message) override { frame_.ReportWarning(1, message); }
  void Charge(size_t size) override {
    frame_.ChargeRead(kBlockReadCost + static_cast<int64_t>(size));
  }

 private:
  TGIFSubImage& frame_;
};

}  // namespace

void DecodeFrameData(TGIFSubImage& frame, Stream& stream) {
  const bool transparent = frame.HasTransparency && frame.FrameControl != nullptr;
  frame.AllocateUnsetPixels();  // the decoder writes every pixel
  FrameWarnings warnings(frame);
  const lzw::PixelTarget target{frame.Pixels(), frame.FrameWidth, frame.FrameHeight,
                                frame.IsInterlaced(),
                                transparent ? frame.FrameControl->TransparentIndex() : uint8_t{0}};
  if (lzw::DecodeLzw(target, stream, warnings, &warnings) == lzw::LzwResult::kCircularTable) {
    RaiseGIFError(gif_msg::kCircularTable);
  }
}

TGIFSubImage& TGIFImageList::SubImage(int index) const {
  return static_cast<TGIFSubImage&>(Item(index));
}

namespace {

// Reads the next byte that is not 0x00; false when the stream ends first.
bool ReadBlockStart(Stream& stream, uint8_t& value) {
  do {
    if (!ReadByte(stream, value)) return false;
  } while (value == 0x00);
  return true;
}

}  // namespace

void TGIFImageList::LoadFromStream(Stream& stream, TGIFObject* parent) {
  auto* image = dynamic_cast<TGIFImage*>(parent);
  if (image == nullptr) image = Image();
  uint8_t value = 0;
  if (!ReadBlockStart(stream, value)) return;
  while (value != 0x3B) {
    stream.Seek(-1);
    if (value != 0x21 && value != 0x2C) {
      ReportWarning(1, gif_msg::kUnknownBlockType);
      return;  // the trailer read follows at this byte
    }
    // A frame that fails is freed on the way out; the frames before it stay.
    auto frame = std::make_unique<TGIFSubImage>(image);
    frame->LoadFromStream(stream);
    const bool pictured = !frame->IsEmpty();
    Add(std::move(frame));
    if (image != nullptr) {
      image->Progress(this, ProgressStage::kRunning, PercentOf(stream.Position(), stream.Size()),
                      RenderOnLoad, gif_msg::kLoading);
      // A reader that wants only the first picture has it: nothing after it is read.
      if (pictured && image->ReadLimits.first_image_only) return;
    }
    if (!ReadBlockStart(stream, value)) return;
  }
  stream.Seek(-1);
}

}  // namespace zephlet
