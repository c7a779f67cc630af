// TAnimatedImage: the frame-strip control that shows the character. It holds a strip of
// equal cells side by side (the Glyph), shows cell GlyphNum at the window's upper-left
// corner, unscaled, and while Active advances one cell per Interval milliseconds on a
// platform timer: GlyphNum moves on (wrapping after the last cell), OnFrameChanged is
// raised, then the new cell is painted, so a handler can change the window's shape
// before the picture changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "graphics/bitmap.h"
#include "graphics/color.h"
#include "platform/character_window.h"
#include "platform/platform.h"

namespace zephlet {

class TAnimatedImage {
 public:
  static constexpr uint32_t kDefaultInterval = 100;

  TAnimatedImage(Platform& platform, CharacterWindow& window)
      : platform_(platform), window_(window) {}
  ~TAnimatedImage();
  TAnimatedImage(const TAnimatedImage&) = delete;
  TAnimatedImage& operator=(const TAnimatedImage&) = delete;

  // The strip, kept by the caller. Assigning one resets GlyphNum to 0, takes the
  // transparent colour from the strip (its lower-left pixel) and sets NumGlyphs from its
  // proportions: width / height when that divides evenly, else 1.
  void SetGlyph(const graphics::Bitmap* strip);
  const graphics::Bitmap* Glyph() const { return glyph_; }

  int32_t NumGlyphs() const { return num_glyphs_; }
  // Raises OnFrameChanged.
  void SetNumGlyphs(int32_t count);
  int32_t GlyphNum() const { return glyph_num_; }

  // Starts or stops the frame timer.
  void SetActive(bool active);
  bool Active() const { return active_; }
  uint32_t Interval() const { return interval_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetSize(int32_t width, int32_t height);

  // With Opaque on and no transparent colour the cell is copied unchanged.
  bool Opaque = true;
  graphics::Color TransparentColor = graphics::kColorNone;

  // The control's hint and cursor (the window shows them).
  std::string Hint;
  bool ShowHint = false;
  CursorKind Cursor = CursorKind::kArrow;

  std::function<void()> OnFrameChanged;

  // One tick of the frame timer.
  void Tick();
  // Shows the current cell in the window.
  void Paint();

 private:
  void RaiseFrameChanged();

  Platform& platform_;
  CharacterWindow& window_;
  const graphics::Bitmap* glyph_ = nullptr;
  int32_t num_glyphs_ = 1;
  int32_t glyph_num_ = 0;
  bool active_ = false;
  bool visible_ = false;
  uint32_t interval_ = kDefaultInterval;
  int timer_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace zephlet
