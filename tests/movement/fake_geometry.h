// A screen and a character window in memory for the movers' steps: a test sets the
// window's bounds, the screen, the work area and the pointer, runs steps and reads where
// the window went. Every SetLeft and SetTop is logged in order.
#pragma once

#include <string>
#include <vector>

#include "movement/move_geometry.h"

namespace zephlet::testing {

class FakeGeometry final : public MoveGeometry {
 public:
  WindowBounds window{0, 0, 100, 80};
  ScreenSize screen{1024, 768};
  ScreenRect work_area{0, 0, 1024, 728};  // taskbar 40 pixels high at the bottom
  ScreenPoint cursor{0, 0};
  // "L=12", "T=34", ... in the order of the calls.
  std::vector<std::string> moves;

  WindowBounds Window() override { return window; }
  ScreenSize Screen() override { return screen; }
  ScreenRect WorkArea() override { return work_area; }
  ScreenPoint Cursor() override { return cursor; }
  void SetLeft(int32_t left) override {
    window.left = left;
    moves.push_back("L=" + std::to_string(left));
  }
  void SetTop(int32_t top) override {
    window.top = top;
    moves.push_back("T=" + std::to_string(top));
  }
};

}  // namespace zephlet::testing
