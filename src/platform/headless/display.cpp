// The display: its size and colour depth, and changes of the display mode.
#include "platform/headless/headless_platform.h"

namespace zephlet::headless {

int HeadlessPlatform::DisplayBitsPerPixel() {
  return display_bits_per_pixel;
}

ScreenSize HeadlessPlatform::PrimaryScreenSize() {
  return screen;
}

// With no work area set, the whole screen from its top-left corner is the work area.
ScreenRect HeadlessPlatform::WorkArea() {
  return work_area.value_or(ScreenRect{0, 0, screen.width, screen.height});
}

ScreenPoint HeadlessPlatform::CursorPosition() {
  return {cursor_x_, cursor_y_};
}

// Five sizes at three depths each give fifteen modes at 60 Hz. `listed` compares the size only: a
// 1024 x 768 screen at 24 bits adds nothing, while a 1920 x 1080 screen adds a sixteenth mode at
// its own depth.
void HeadlessPlatform::SetStandardDisplayModes() {
  display_modes.clear();
  const ScreenSize sizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}};
  bool listed = false;
  for (const ScreenSize size : sizes)
    for (const uint32_t bits : {8u, 16u, 32u}) {
      const uint32_t fields =
          dm::kPelsWidth | dm::kPelsHeight | dm::kBitsPerPel | dm::kDisplayFrequency;
      display_modes.push_back({fields,
                               static_cast<uint32_t>(size.width),
                               static_cast<uint32_t>(size.height),
                               bits,
                               60,
                               {}});
      listed = listed || size == screen;
    }
  if (!listed)
    display_modes.push_back(
        {dm::kPelsWidth | dm::kPelsHeight | dm::kBitsPerPel | dm::kDisplayFrequency,
         static_cast<uint32_t>(screen.width),
         static_cast<uint32_t>(screen.height),
         static_cast<uint32_t>(display_bits_per_pixel),
         60,
         {}});
}

bool HeadlessPlatform::EnumDisplayMode(int32_t mode_number, DisplayMode& mode) {
  // The current mode is read from the live screen, depth and frequency, not from display_modes, so
  // it follows every ChangeDisplay.
  if (mode_number == kCurrentDisplayMode) {
    mode.fields = dm::kPelsWidth | dm::kPelsHeight | dm::kBitsPerPel | dm::kDisplayFrequency;
    mode.width = static_cast<uint32_t>(screen.width);
    mode.height = static_cast<uint32_t>(screen.height);
    mode.bits_per_pixel = static_cast<uint32_t>(display_bits_per_pixel);
    mode.frequency = display_frequency;
    mode.record.clear();
    return true;
  }
  // A negative or past-the-end number answers false, which ends an enumeration that counts up from
  // 0.
  if (mode_number < 0 || static_cast<size_t>(mode_number) >= display_modes.size()) return false;
  mode = display_modes[static_cast<size_t>(mode_number)];
  return true;
}

int32_t HeadlessPlatform::ChangeDisplayMode(const DisplayMode& mode) {
  // Every request is recorded, the failing ones too, before it is checked.
  display_changes.push_back(mode);
  constexpr int32_t kBadMode = -2;
  constexpr int32_t kBadParam = -5;
  const bool sized = (mode.fields & dm::kPelsWidth) != 0 && (mode.fields & dm::kPelsHeight) != 0;
  if (!sized) return kBadParam;
  // A mode without kBitsPerPel keeps the current depth: asking for 800 x 600 at 32 bits matches
  // the listed {800, 600, 32}. The frequency is not compared; it is taken only when its field is
  // set.
  const bool bits_given = (mode.fields & dm::kBitsPerPel) != 0;
  const uint32_t bits =
      bits_given ? mode.bits_per_pixel : static_cast<uint32_t>(display_bits_per_pixel);
  for (const DisplayMode& offered : display_modes) {
    if (offered.width != mode.width || offered.height != mode.height ||
        offered.bits_per_pixel != bits)
      continue;
    if ((mode.fields & dm::kDisplayFrequency) != 0) display_frequency = mode.frequency;
    ChangeDisplay(static_cast<int32_t>(mode.width), static_cast<int32_t>(mode.height),
                  static_cast<int>(bits));
    // 0 reports success, kBadMode a size and depth that are not listed, and kBadParam a mode that
    // lacks its width or height.
    return 0;
  }
  return kBadMode;
}

void HeadlessPlatform::LoseDisplay() {
  // Nothing is raised before the window exists or when it has no handler.
  if (form.created && events_.on_abrupt_end) events_.on_abrupt_end();
}

void HeadlessPlatform::ChangeDisplay(int32_t width, int32_t height, int bits_per_pixel) {
  // The screen and depth change even without a window; only the event waits for one.
  screen = {width, height};
  display_bits_per_pixel = bits_per_pixel;
  if (form.created && events_.on_display_change)
    events_.on_display_change(width, height, bits_per_pixel);
}

}  // namespace zephlet::headless
