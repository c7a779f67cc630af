/*
 * Runs the image's lifecycle: construction and Clear, loading under a read budget, copying from
 * another image, and appending frames. Progress, warnings and changes go out through optional
 * callbacks, each skipped when unset. ChargeRead counts cost only while reading_ is set, and
 * ReservePixels and ReleasePixels keep a running pixel total checked against kMaxImagePixels.
 */
#include "gif/gif_image.h"

#include "gif/gif_error.h"
#include "gif/gif_limits.h"

namespace zephlet {

TGIFImage::TGIFImage() : PaintOptions(DefaultPaintOptions), header_(this), frames_(this) {
  // Clear sets the logical size to 0 and drops the palette, so a new image starts empty.
  Clear();
}

TGIFImage::~TGIFImage() {
  // Painters are stopped and detached before Clear frees the frames, so none is left holding a
  // frame that is gone.
  StopPainters();
  DetachPainters();
  Clear();
}

void TGIFImage::Clear() {
  // No painter may look at the frames while they go.
  StopPainters();
  frames_.Clear();
  header_.GlobalMap.Clear();
  header_.GlobalMap.Changed();
  header_.LogicalWidth = 0;
  header_.LogicalHeight = 0;
  // SetImagePalette returns early when SharedPalette is already null; otherwise it drops
  // SharedPalette and, if the draw cache carries a different palette, releases it.
  SetImagePalette(nullptr);
}

void TGIFImage::LoadFromStream(Stream& stream) {
  Progress(this, ProgressStage::kStarting, 0, false, gif_msg::kLoading);
  Clear();
  const int64_t start = stream.Position();
  // The cost starts at 0 for each load; reading_ is what lets ChargeRead count at all.
  read_cost_ = 0;
  reading_ = true;
  try {
    header_.LoadFromStream(stream);
    frames_.LoadFromStream(stream, this);
    // Reading up to the first picture ends right after it, trailer unread.
    const bool stopped = ReadLimits.first_image_only && frames_.Count() > 0 &&
                         !frames_.SubImage(frames_.Count() - 1).IsEmpty();
    if (!stopped) {
      TGIFTrailer trailer(this);
      trailer.LoadFromStream(stream);
    }
  } catch (...) {
    // Frames read before the error are kept, since nothing clears them here; only the flag and the
    // stream position are restored before the rethrow.
    reading_ = false;
    stream.SetPosition(start);
    Progress(this, ProgressStage::kEnding, 0, true, gif_msg::kLoading);
    throw;
  }
  reading_ = false;
  Progress(this, ProgressStage::kEnding, 100, true, gif_msg::kLoading);
}

void TGIFImage::LoadFromFile(const std::string& file_name) {
  FileReadStream stream(file_name);
  LoadFromStream(stream);
}

void TGIFImage::Assign(const TGIFImage* source) {
  if (source == this) return;
  if (source == nullptr) {
    Clear();
    return;
  }
  Clear();
  // The source's progress and warning handlers receive this copy's events, and they are cleared
  // again on both the success and the failure path; OnChange is not copied.
  OnProgress = source->OnProgress;
  OnGIFWarning = source->OnGIFWarning;
  try {
    Progress(this, ProgressStage::kStarting, 0, false, gif_msg::kCopying);
    header_.Assign(source->header_);
    PainterPriority = source->PainterPriority;
    BackdropColor = source->BackdropColor;
    PaintOptions = source->PaintOptions;
    ColorReduction = source->ColorReduction;
    DitherMode = source->DitherMode;
    const int count = source->frames_.Count();
    for (int i = 0; i < count; ++i) {
      auto frame = std::make_unique<TGIFSubImage>(this);
      frame->Assign(source->frames_.SubImage(i));
      AddFrame(std::move(frame));
      Progress(this, ProgressStage::kRunning, PercentOf(i + 1, count), false, gif_msg::kCopying);
    }
  } catch (...) {
    Progress(this, ProgressStage::kEnding, 0, false, gif_msg::kCopying);
    OnProgress = nullptr;
    OnGIFWarning = nullptr;
    throw;
  }
  Progress(this, ProgressStage::kEnding, 100, false, gif_msg::kCopying);
  OnProgress = nullptr;
  OnGIFWarning = nullptr;
}

TGIFSubImage& TGIFImage::AddFrame(std::unique_ptr<TGIFSubImage> frame) {
  // Only a frame made for this image: its pixels count against this image's limit.
  if (frame == nullptr || frame->Image() != this) RaiseGIFError(gif_msg::kUnsupportedObject);
  ReleaseDrawCache();
  auto& added = static_cast<TGIFSubImage&>(frames_.Add(std::move(frame)));
  Changed(this);
  return added;
}

void TGIFImage::Warning(TGIFObject* sender, int severity, const std::string& message) {
  if (OnGIFWarning) OnGIFWarning(sender, severity, message);
}

void TGIFImage::Progress(TGIFObject* sender, ProgressStage stage, int percent, bool redraw_now,
                         const std::string& message) {
  if (OnProgress) OnProgress(sender, stage, percent, redraw_now, ProgressRect{}, message);
}

void TGIFImage::Changed(TGIFObject* sender) {
  if (OnChange) OnChange(sender);
}

void TGIFImage::ChargeRead(int64_t units) {
  if (!reading_) return;
  // Written as a subtraction so that cost plus units cannot overflow: with budget 100 and cost 90,
  // units 10 passes and units 11 raises.
  if (units > ReadLimits.budget - read_cost_) RaiseGIFError(gif_msg::kOverReadBudget);
  read_cost_ += units;
}

void TGIFImage::ReservePixels(int64_t count) {
  // The same subtraction form as ChargeRead: with 5 pixels left, a count of 6 throws before the
  // total changes.
  if (count > kMaxImagePixels - allocated_pixels_) throw OutOfMemoryError();
  allocated_pixels_ += count;
}

void TGIFImage::ReleasePixels(int64_t count) {
  allocated_pixels_ -= count;
}

}  // namespace zephlet
