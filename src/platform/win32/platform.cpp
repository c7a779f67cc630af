// The Win32 backend of the platform interface: a Platform that hands each call
// to the file of its concern.
#include <windows.h>

#include <utility>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet {
namespace win32 {

Win32State& State() {
  static Win32State state;
  return state;
}

namespace {

class Win32Platform final : public Platform {
 public:
  std::string OwnPath() override { return win32::OwnPath(); }
  std::string TempDirectory() override { return win32::TempDirectory(); }
  std::string MakeTempFileName(const std::string& dir, const std::string& prefix) override {
    return win32::MakeTempFileName(dir, prefix);
  }
  std::FILE* OpenSharedRead(const std::string& path) override {
    return win32::OpenSharedRead(path);
  }

  void SetApplicationTitle(const std::string& title) override {
    State().title = title;
    if (State().form != nullptr) SetWindowTextA(State().form, title.c_str());
  }
  void RunMessageLoop() override { win32::RunMessageLoop(); }
  void Quit() override { win32::Quit(); }
  // The program has no window of its own besides the character window, which
  // has no owner and no taskbar button, and the message-only hand-over window:
  // there is nothing to hide.
  void HideApplicationWindow() override {}

  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
    return win32::ShowMessageBox(text, caption, flags);
  }
  int TrackPopupMenu(const std::vector<PopupMenuItem>& items, int32_t screen_x,
                     int32_t screen_y) override {
    return win32::TrackFormMenu(items, screen_x, screen_y);
  }

  int StartTimer(uint32_t interval_ms, std::function<void()> on_tick) override {
    return win32::StartTimer(interval_ms, std::move(on_tick));
  }
  void StopTimer(int timer) override { win32::StopTimer(timer); }

  void CreateFormWindow(const FormWindowEvents& events) override {
    win32::CreateFormWindow(events);
  }
  void DestroyFormWindow() override { win32::DestroyFormWindow(); }
  WindowBounds FormBounds() override { return win32::FormBounds(); }
  void SetFormBounds(const WindowBounds& bounds) override { win32::SetFormBounds(bounds); }
  void ShowForm() override { win32::ShowForm(); }
  bool FormVisible() override { return win32::FormVisible(); }
  bool SetFormRegion(std::span<const uint8_t> region_data) override {
    return win32::SetFormRegion(region_data);
  }
  void SetFormPicture(const graphics::Bitmap* picture, int32_t source_x,
                      int32_t source_y) override {
    win32::SetFormPicture(picture, source_x, source_y);
  }
  void SetFormCursor(CursorKind cursor) override { win32::SetFormCursor(cursor); }
  void SetFormHint(const std::string& text, const BalloonHintStyle& style) override {
    win32::SetFormHint(text, style);
  }

  int DisplayBitsPerPixel() override { return win32::DisplayBitsPerPixel(); }
  ScreenSize PrimaryScreenSize() override { return win32::PrimaryScreenSize(); }
  ScreenRect WorkArea() override { return win32::WorkArea(); }
  ScreenPoint CursorPosition() override { return win32::CursorPosition(); }

  // Display modes, media control, the registry and the shell are not built yet:
  // every call fails or does nothing.
  bool EnumDisplayMode(int32_t, DisplayMode&) override { return false; }
  int32_t ChangeDisplayMode(const DisplayMode&) override { return -1; }

  int WaveOutDeviceCount() override { return win32::WaveOutDeviceCount(); }
  int MidiOutDeviceCount() override { return 0; }
  void PlayWaveFromMemory(std::span<const uint8_t> wave) override {
    win32::PlayWaveFromMemory(wave);
  }

  uint32_t MediaOpen(const std::string&, uint32_t&) override { return 1; }
  uint32_t MediaPlay(uint32_t, std::function<void(unsigned)>) override { return 1; }
  uint32_t MediaSeekToStart(uint32_t) override { return 1; }
  uint32_t MediaStop(uint32_t) override { return 1; }
  uint32_t MediaClose(uint32_t) override { return 1; }
  uint32_t MediaMode(uint32_t, uint32_t&) override { return 1; }
  std::string MediaErrorText(uint32_t) override { return {}; }

  bool ReadRunValue(const std::string&, RunValue&) override { return false; }
  bool WriteRunValue(const std::string&, const std::string&) override { return false; }
  bool DeleteRunValue(const std::string&) override { return false; }

  void ShellOpen(const std::string&) override {}
  uint32_t StartProgram(const std::string&, int) override { return 0; }
  void StartScreenSaver() override {}
  int ShellCopyFile(const std::string&, const std::string&) override { return 1; }
  std::string DesktopFolder() override { return {}; }
};

}  // namespace
}  // namespace win32

Platform& ThePlatform() {
  static win32::Win32Platform platform;
  return platform;
}

}  // namespace zephlet
