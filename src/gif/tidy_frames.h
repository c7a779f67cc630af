// The clean-up of an image before display (TGIFImage::TidyFrames): its options and the
// steps that carry them out.
#pragma once

#include <cstdint>
#include <vector>

namespace zephlet {

class TGIFImage;
class TGIFList;

// TidyOptions: an 8-bit set.
inline constexpr uint8_t TrimBordersOption = 0x01;     // crop transparent borders
inline constexpr uint8_t DropRepeatsOption = 0x02;     // pixels repeating the earlier frame
inline constexpr uint8_t CleanUpOption = 0x04;         // blocks, transparency, disposal, frames
inline constexpr uint8_t SortColorMapsOption = 0x08;   // colour tables ordered by use
inline constexpr uint8_t ColorReductionOption = 0x10;  // checks the reduction argument only

// The colour-reduction argument that TidyFrames refuses (without CleanUpOption).
inline constexpr uint8_t kRefusedColorReduction = 9;

// The counters of one run: Total = 6 x the frame count at the start; every report gives
// MulDiv(Done, 100, Total).
struct TidyRun {
  TGIFImage& image;
  int32_t total = 0;
  int32_t done = 0;
  // A running progress report.
  void Report();
};

// Items a step removes from a list: marked as the step goes and deleted together when the
// marks go out of scope, also when an error ends the step, so that removing many items
// costs one pass over the list. A marked item stays in the list until then.
class PendingDeletions {
 public:
  explicit PendingDeletions(TGIFList& list);
  ~PendingDeletions();
  PendingDeletions(const PendingDeletions&) = delete;
  PendingDeletions& operator=(const PendingDeletions&) = delete;

  void Mark(int index);
  // The items of the list that are not marked.
  int Remaining() const { return remaining_; }

 private:
  TGIFList& list_;
  std::vector<bool> marked_;
  int remaining_;
};

// The steps, each over the image's frames as they are at that moment.
void TidyCleanUpTransparency(TidyRun& run);  // phase 1
void TidyCleanUpDisposal(TidyRun& run);      // phase 2
void TidyCleanUpBlocks(TidyRun& run);        // phase 3
void TidySortColorMaps(TidyRun& run);
void TidyDropRepeats(TidyRun& run);
void TidyTrimBorders(TidyRun& run);

}  // namespace zephlet
