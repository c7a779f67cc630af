/*
 * Decodes the same bytes with giflib and with our reader, then checks with GoogleTest that both
 * give the same screen, colour tables and loop count, and frame by frame the same geometry,
 * interlace flag, graphic control values and colour indices. A failure of either decoder, or a
 * different number of frames holding an image, stops the comparison through ASSERT, so the
 * per-frame checks only index lists of equal length. IndexDifference turns a pixel mismatch into
 * one short message instead of a dump of both buffers.
 */
#include "gif/oracle/giflib_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gif/oracle/decoded_gif.h"
#include "gif/oracle/giflib_reference.h"
#include "gif/oracle/reader_frames.h"

namespace zephlet::oracle {
namespace {

// Where two index buffers first differ, and how many indices differ; empty when equal.
std::string IndexDifference(const DecodedFrame& ours, const DecodedFrame& ref) {
  // With different sizes an index-by-index walk would read past the shorter buffer, so only the
  // two sizes are reported.
  if (ours.indices.size() != ref.indices.size()) {
    return "sizes " + std::to_string(ours.indices.size()) + " and " +
           std::to_string(ref.indices.size());
  }
  size_t first = 0;
  size_t count = 0;
  for (size_t i = 0; i < ours.indices.size(); ++i) {
    // `count++ == 0` is true only at the first mismatch, so `first` keeps that position while
    // `count` goes on counting every mismatch.
    if (ours.indices[i] != ref.indices[i] && count++ == 0) first = i;
  }
  if (count == 0) return {};
  // The width is clamped to at least 1 so the modulo and division never divide by zero; with width
  // 3 and first 7 the message says x 1 y 2.
  const size_t w = static_cast<size_t>(std::max(ref.width, 1));
  return std::to_string(count) + " indices differ, the first at x " + std::to_string(first % w) +
         " y " + std::to_string(first / w) + ": ours " + std::to_string(ours.indices[first]) +
         ", giflib " + std::to_string(ref.indices[first]);
}

void ExpectSameFrame(const DecodedFrame& ours, const DecodedFrame& ref) {
  EXPECT_EQ(ours.left, ref.left);
  EXPECT_EQ(ours.top, ref.top);
  EXPECT_EQ(ours.width, ref.width);
  EXPECT_EQ(ours.height, ref.height);
  EXPECT_EQ(ours.interlaced, ref.interlaced);
  EXPECT_EQ(ours.local_colors, ref.local_colors) << "local colour table";
  EXPECT_EQ(ours.has_control, ref.has_control);
  EXPECT_EQ(ours.disposal, ref.disposal);
  EXPECT_EQ(ours.delay, ref.delay);
  EXPECT_EQ(ours.transparent, ref.transparent);
  // Comparing with the empty string makes a failure print the whole difference message.
  EXPECT_EQ(IndexDifference(ours, ref), "");
}

}  // namespace

void ExpectSameAsGiflib(const std::vector<uint8_t>& bytes, Warnings warnings) {
  const DecodedGif ref = DecodeWithGiflib(bytes);
  ASSERT_EQ(ref.outcome, DecodeOutcome::kLoaded) << "giflib cannot read the file: " << ref.error;
  // kUnboundedRead keeps the player's read limit from stopping our reader where giflib reads on.
  const DecodedGif ours = DecodeWithReader(bytes, kUnboundedRead);
  ASSERT_EQ(ours.outcome, DecodeOutcome::kLoaded) << "our reader failed: " << ours.error;
  if (warnings == Warnings::kForbidden) {
    // GoogleTest streams the message only when the expectation fails, that is when the vector is
    // not empty, so front() always has an element.
    EXPECT_TRUE(ours.warnings.empty()) << "first warning: " << ours.warnings.front();
  }
  EXPECT_EQ(ours.width, ref.width);
  EXPECT_EQ(ours.height, ref.height);
  EXPECT_EQ(ours.background, ref.background);
  EXPECT_EQ(ours.global_colors, ref.global_colors) << "global colour table";
  EXPECT_EQ(ours.loop_count, ref.loop_count) << "loop count, -1 without a loop block";
  // An ASSERT here keeps the loop's indexing of `ours.frames` in range.
  ASSERT_EQ(ours.frames.size(), ref.frames.size()) << "frames holding an image";
  for (size_t i = 0; i < ref.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    ExpectSameFrame(ours.frames[i], ref.frames[i]);
  }
}

}  // namespace zephlet::oracle
