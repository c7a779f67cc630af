// What a movement step sees and changes: the character window's place and size (L, T,
// W, H), the screen's size (SW, SH), its work area (WA) and the mouse pointer. Every
// value is read afresh at each call, since the user may drag the window between steps.
#pragma once

#include <cstdint>

#include "platform/character_window.h"
#include "platform/platform.h"

namespace zephlet {

class MoveGeometry {
 public:
  virtual ~MoveGeometry() = default;
  virtual WindowBounds Window() = 0;
  virtual ScreenSize Screen() = 0;
  virtual ScreenRect WorkArea() = 0;
  virtual ScreenPoint Cursor() = 0;
  // Moves the window at once so that its left (top) edge is at the value; the other
  // coordinate and the size stay.
  virtual void SetLeft(int32_t left) = 0;
  virtual void SetTop(int32_t top) = 0;
};

// The character window on the platform's screen.
class PlatformMoveGeometry final : public MoveGeometry {
 public:
  PlatformMoveGeometry(Platform& platform, CharacterWindow& window)
      : platform_(platform), window_(window) {}
  WindowBounds Window() override { return window_.Bounds(); }
  ScreenSize Screen() override { return platform_.PrimaryScreenSize(); }
  ScreenRect WorkArea() override { return platform_.WorkArea(); }
  ScreenPoint Cursor() override { return platform_.CursorPosition(); }
  void SetLeft(int32_t left) override {
    WindowBounds bounds = window_.Bounds();
    bounds.left = left;
    window_.SetBounds(bounds);
  }
  void SetTop(int32_t top) override {
    WindowBounds bounds = window_.Bounds();
    bounds.top = top;
    window_.SetBounds(bounds);
  }

 private:
  Platform& platform_;
  CharacterWindow& window_;
};

}  // namespace zephlet
