/*
 * Reads the run of extension blocks that stands before a frame's image and adds each one to the
 * list. Each block is charged to the frame's read budget and built through its resolved class. The
 * run ends at an image descriptor or trailer byte, or at any byte that is not an extension
 * introducer.
 */
#include "gif/extension_list.h"

#include "gif/extension_registry.h"
#include "gif/gif_error.h"
#include "gif/gif_limits.h"
#include "gif/sub_image.h"

namespace zephlet {

TGIFExtensionList::TGIFExtensionList(TGIFSubImage* frame)
    : TGIFList(frame != nullptr ? frame->Image() : nullptr), frame_(frame) {}

TGIFExtension& TGIFExtensionList::Extension(int index) const {
  return static_cast<TGIFExtension&>(Item(index));
}

void TGIFExtensionList::LoadFromStream(Stream& stream, TGIFObject* parent) {
  // The extensions belong to the parent when it is a frame; otherwise they belong to the frame the
  // list was built for.
  auto* frame = dynamic_cast<TGIFSubImage*>(parent);
  if (frame == nullptr) frame = frame_;
  uint8_t value = 0;
  if (!ReadByte(stream, value)) return;
  // 0x2C (image descriptor) and 0x3B (trailer) end the run normally.
  while (value != 0x2C && value != 0x3B) {
    if (value != 0x21) {
      ReportWarning(1, gif_msg::kInvalidIntroducer);
      break;
    }
    const TGIFExtensionClass* cls = FindExtensionClass(stream);
    // A class with a null Create, such as the abstract application class, is refused here like an
    // unknown label.
    if (cls == nullptr || cls->Create == nullptr) RaiseGIFError(gif_msg::kUnknownExtension);
    stream.Seek(-1);
    if (frame != nullptr) frame->ChargeRead(kBlockReadCost);
    // A failed extension is freed on the way out; the ones read before it stay.
    std::unique_ptr<TGIFExtension> extension = cls->Create(frame);
    extension->LoadFromStream(stream);
    Add(std::move(extension));
    if (!ReadByte(stream, value)) return;
  }
  // Steps back over the byte that ended the run, so the caller reads it again.
  stream.Seek(-1);
}

}  // namespace zephlet
