// The display: colour depth, size and work area of the primary display, the
// pointer's position, its display modes and the window's report of a change of
// display mode.
#include <windows.h>

#include <cstring>

#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet::win32 {

int DisplayBitsPerPixel() {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 0;
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  return bits;
}

namespace {

ScreenSize ReadScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

ScreenRect ReadWorkArea() {
  RECT area{};
  if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) == FALSE) {
    const ScreenSize screen = PrimaryScreenSize();
    return {0, 0, screen.width, screen.height};
  }
  return {area.left, area.top, area.right, area.bottom};
}

}  // namespace

// Both are read at every movement step. While the character window exists it is told of
// every change of either, so the last answer is kept until then; before, nothing would
// tell, and the system is asked each time.
ScreenSize PrimaryScreenSize() {
  Win32State& state = State();
  if (state.form == nullptr) return ReadScreenSize();
  if (!state.screen_size) state.screen_size = ReadScreenSize();
  return *state.screen_size;
}

ScreenRect WorkArea() {
  Win32State& state = State();
  if (state.form == nullptr) return ReadWorkArea();
  if (!state.work_area) state.work_area = ReadWorkArea();
  return *state.work_area;
}

void ForgetDisplay() {
  Win32State& state = State();
  state.screen_size.reset();
  state.work_area.reset();
}

ScreenPoint CursorPosition() {
  POINT point{};
  GetCursorPos(&point);
  return {point.x, point.y};
}

namespace {

// The size of the mode record without the fields that later systems added; every
// system since takes it.
constexpr WORD kModeRecordSize = 156;
static_assert(sizeof(DEVMODEA) == kModeRecordSize);

// The values of `mode` that its fields name, written into a record.
void PutRequested(const DisplayMode& mode, DEVMODEA& record) {
  record.dmFields = mode.fields;
  if ((mode.fields & dm::kPelsWidth) != 0) record.dmPelsWidth = mode.width;
  if ((mode.fields & dm::kPelsHeight) != 0) record.dmPelsHeight = mode.height;
  if ((mode.fields & dm::kBitsPerPel) != 0) record.dmBitsPerPel = mode.bits_per_pixel;
  if ((mode.fields & dm::kDisplayFrequency) != 0) record.dmDisplayFrequency = mode.frequency;
}

}  // namespace

bool EnumDisplayMode(std::int32_t mode_number, DisplayMode& mode) {
  DEVMODEA record;
  std::memset(&record, 0, sizeof record);
  record.dmSize = kModeRecordSize;
  record.dmFields = mode.fields;
  // The mode number is a DWORD; the current mode is (DWORD)-1.
  if (EnumDisplaySettingsA(nullptr, static_cast<DWORD>(mode_number), &record) == FALSE)
    return false;
  mode.fields = record.dmFields;
  mode.width = record.dmPelsWidth;
  mode.height = record.dmPelsHeight;
  mode.bits_per_pixel = record.dmBitsPerPel;
  mode.frequency = record.dmDisplayFrequency;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  mode.record.assign(bytes, bytes + sizeof record);
  return true;
}

std::int32_t ChangeDisplayMode(const DisplayMode& mode) {
  DEVMODEA record;
  std::memset(&record, 0, sizeof record);
  // A record of another size is not one this backend read: only the values count.
  if (mode.record.size() == sizeof record) std::memcpy(&record, mode.record.data(), sizeof record);
  record.dmSize = kModeRecordSize;
  // No private driver data follows the record here.
  record.dmDriverExtra = 0;
  PutRequested(mode, record);
  const LONG answer = ChangeDisplaySettingsA(&record, CDS_RESET);
  // Not left to the change's message alone, which may come later than the next look.
  ForgetDisplay();
  return answer;
}

void OnSettingChange(WPARAM wparam) {
  // The work area moved (a taskbar or desktop toolbar changed), or a change that names
  // nothing in particular: either may have moved the work area.
  if (wparam == SPI_SETWORKAREA || wparam == 0) State().work_area.reset();
}

void OnDisplayChange(WPARAM wparam, LPARAM lparam) {
  // The handler moves the window, and the movers go on, in the new screen.
  ForgetDisplay();
  const auto& handler = State().events.on_display_change;
  // The new width and height in the low and high word, the colour depth in wparam.
  if (handler) handler(LOWORD(lparam), HIWORD(lparam), static_cast<int>(wparam));
}

}  // namespace zephlet::win32
