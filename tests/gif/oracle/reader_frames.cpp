#include "gif/oracle/reader_frames.h"

#include "gif/extensions.h"
#include "gif/gif_error.h"
#include "gif/gif_image.h"

namespace zephlet::oracle {
namespace {

std::vector<uint8_t> ColorBytes(const TGIFColorMap& map) {
  // Copies 3 * EntryCount bytes, one red, green and blue triple per entry as DecodedFrame expects;
  // 4 entries give 12 bytes.
  return std::vector<uint8_t>(map.Entries(), map.Entries() + 3 * map.EntryCount());
}

DecodedFrame FrameOf(const TGIFSubImage& sub) {
  DecodedFrame frame;
  frame.left = sub.FrameLeft;
  frame.top = sub.FrameTop;
  frame.width = sub.FrameWidth;
  frame.height = sub.FrameHeight;
  frame.interlaced = sub.IsInterlaced();
  frame.local_colors = ColorBytes(sub.LocalMap);
  frame.indices.assign(sub.Pixels(), sub.Pixels() + sub.PixelCount());
  if (const TGIFGraphicControlExtension* control = sub.FrameControl) {
    frame.has_control = true;
    frame.disposal = static_cast<int>(control->DisposalMode());
    frame.delay = control->FrameDelay();
    // A clear transparency flag becomes -1, the same value the giflib side gives.
    frame.transparent = control->TransparencyFlag() ? control->TransparentIndex() : -1;
  }
  return frame;
}

void Collect(const TGIFImage& image, DecodedGif& out) {
  const TGIFHeader& header = image.ScreenHeader();
  out.width = header.LogicalWidth;
  out.height = header.LogicalHeight;
  out.background = header.BackgroundIndex;
  out.global_colors = ColorBytes(header.GlobalMap);
  const TGIFImageList& frames = image.Frames();
  for (int i = 0; i < frames.Count(); ++i) {
    const TGIFSubImage& sub = frames[i];
    // Only the first loop block found is kept; later ones are ignored.
    if (out.loop_count < 0) {
      if (const auto* loop = sub.ExtensionBlocks.FindFirst<TGIFAppExtNSLoop>()) {
        out.loop_count = loop->LoopCount;
      }
    }
    // Frames holding only extensions are counted apart and kept out of `frames`, so that list
    // lines up with giflib's images.
    if (sub.IsEmpty()) {
      ++out.frames_without_image;
    } else {
      out.frames.push_back(FrameOf(sub));
    }
  }
}

}  // namespace

DecodedGif DecodeWithReader(const std::vector<uint8_t>& bytes, int64_t budget) {
  DecodedGif out;
  TGIFImage image;
  image.ReadLimits.budget = budget;
  // Warnings are appended in the order the reader raises them.
  image.OnGIFWarning = [&out](TGIFObject*, int, const std::string& message) {
    out.warnings.push_back(message);
  };
  ByteViewStream stream(bytes);
  try {
    image.LoadFromStream(stream);
  } catch (const GIFException& error) {
    out.outcome = DecodeOutcome::kGifError;
    out.error = error.what();
  } catch (const OutOfMemoryError& error) {
    out.outcome = DecodeOutcome::kOutOfMemory;
    out.error = error.what();
  } catch (const std::exception& error) {
    out.outcome = DecodeOutcome::kOtherError;
    out.error = error.what();
  }
  // Collect runs whether or not the load threw, so a failed load still reports the frames read
  // before the error.
  Collect(image, out);
  return out;
}

}  // namespace zephlet::oracle
