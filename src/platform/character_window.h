// The character window as the subsystems see it: its place and size, its shape, its
// picture and whether it shows. The form hands one to each subsystem it makes.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/bitmap.h"
#include "platform/platform.h"

namespace zephlet {

class CharacterWindow {
 public:
  virtual ~CharacterWindow() = default;
  virtual WindowBounds Bounds() = 0;
  virtual void SetBounds(const WindowBounds& bounds) = 0;
  // Shapes as Platform makes them: MakeRegion answers 0 when the bytes are not a region;
  // SetRegion answers false, keeping the current shape, for 0 or a freed shape.
  virtual int MakeRegion(std::span<const uint8_t> region_data) = 0;
  virtual bool SetRegion(int region) = 0;
  virtual void FreeRegion(int region) = 0;
  // Shows the window; nothing when it is already visible.
  virtual void Show() = 0;
  virtual bool Visible() = 0;
  // Shows the window-sized area of `picture` at (source_x, source_y); see Platform.
  virtual void SetPicture(const graphics::Bitmap* picture, int32_t source_x, int32_t source_y) = 0;
};

// The platform's character window.
class PlatformCharacterWindow final : public CharacterWindow {
 public:
  explicit PlatformCharacterWindow(Platform& platform) : platform_(platform) {}
  WindowBounds Bounds() override { return platform_.FormBounds(); }
  void SetBounds(const WindowBounds& bounds) override { platform_.SetFormBounds(bounds); }
  int MakeRegion(std::span<const uint8_t> region_data) override {
    return platform_.MakeFormRegion(region_data);
  }
  bool SetRegion(int region) override { return platform_.SetFormRegion(region); }
  void FreeRegion(int region) override { platform_.FreeFormRegion(region); }
  void Show() override { platform_.ShowForm(); }
  bool Visible() override { return platform_.FormVisible(); }
  void SetPicture(const graphics::Bitmap* picture, int32_t source_x, int32_t source_y) override {
    platform_.SetFormPicture(picture, source_x, source_y);
  }

 private:
  Platform& platform_;
};

}  // namespace zephlet
