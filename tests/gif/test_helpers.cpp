/*
 * Drives TGIFImage::LoadFromStream for tests. Load hooks a warning handler into the image, runs
 * the load, keeps any exception's text, and records where the stream stopped. SenderKind turns
 * each warning's sender into a short kind so tests compare plain strings, and PixelsOf copies a
 * frame's pixel buffer out.
 */
#include "gif/test_helpers.h"

#include <new>

#include "gif/extension_list.h"
#include "gif/extensions.h"

namespace zephlet::test {

// The first cast that succeeds decides, so a sender matching several of these classes gets the
// earliest kind listed.
std::string SenderKind(TGIFObject* sender) {
  if (dynamic_cast<TGIFImageList*>(sender)) return "frame-list";
  if (dynamic_cast<TGIFSubImage*>(sender)) return "frame";
  if (dynamic_cast<TGIFExtensionList*>(sender)) return "extension-list";
  if (dynamic_cast<TGIFGraphicControlExtension*>(sender)) return "graphic-control";
  if (dynamic_cast<TGIFExtension*>(sender)) return "extension";
  if (dynamic_cast<TGIFGlobalColorMap*>(sender)) return "global-map";
  if (dynamic_cast<TGIFLocalColorMap*>(sender)) return "local-map";
  if (dynamic_cast<TGIFTrailer*>(sender)) return "trailer";
  if (dynamic_cast<TGIFImage*>(sender)) return "image";
  return "other";
}

Loaded Load(const Bytes& bytes, const GifReadLimits& limits) {
  Loaded loaded;
  loaded.image->ReadLimits = limits;
  loaded.image->OnGIFWarning = [&loaded](TGIFObject* sender, int severity,
                                         const std::string& message) {
    // Severity 1 adds nothing; any other is appended, e.g. "frame: message (severity 2)".
    loaded.warnings.push_back(
        SenderKind(sender) + ": " + message +
        (severity == 1 ? "" : " (severity " + std::to_string(severity) + ")"));
  };
  ByteViewStream stream(bytes);
  try {
    loaded.image->LoadFromStream(stream);
  } catch (const std::bad_alloc& error) {
    loaded.error = error.what();
  } catch (const std::exception& error) {
    loaded.error = error.what();
  }
  // The handler holds this local Loaded by reference, so it is removed before the Loaded is
  // returned.
  loaded.image->OnGIFWarning = nullptr;
  loaded.position_after = stream.Position();
  return loaded;
}

Bytes PixelsOf(const TGIFSubImage& frame) {
  // A frame without a pixel buffer gives an empty vector instead of reading through null.
  if (frame.Pixels() == nullptr) return {};
  return Bytes(frame.Pixels(), frame.Pixels() + frame.PixelCount());
}

}  // namespace zephlet::test
