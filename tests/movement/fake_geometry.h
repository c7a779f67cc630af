// A screen and a character window in memory for the movers' steps: a test sets the
// window's bounds, the screen, the work area and the pointer, runs steps and reads where
// the window went. Every SetLeft and SetTop is logged in order.
#pragma once

#include <cstdint>
#include <limits>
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

inline constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
inline constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// A 1024 x 768 screen with a 40-pixel taskbar at one edge.
struct Taskbar {
  const char* edge;
  ScreenRect work_area;
};
inline constexpr Taskbar kBottom{"bottom", {0, 0, 1024, 728}};
inline constexpr Taskbar kTop{"top", {0, 40, 1024, 768}};
inline constexpr Taskbar kLeft{"left", {40, 0, 1024, 768}};
inline constexpr Taskbar kRight{"right", {0, 0, 984, 768}};

// That screen with the window at `window`.
inline FakeGeometry ScreenWith(const Taskbar& taskbar, WindowBounds window) {
  FakeGeometry geometry;
  geometry.screen = {1024, 768};
  geometry.work_area = taskbar.work_area;
  geometry.window = window;
  return geometry;
}

}  // namespace zephlet::testing
