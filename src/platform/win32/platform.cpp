// The Win32 backend of the platform interface: a Platform that hands each call
// to the file of its concern.
#include <windows.h>

// CoInitializeEx, CoUninitialize.
#include <objbase.h>

#include <utility>

#include "platform/command_line.h"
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

// COM on the main thread, as the shell's calls ask (ShellExecuteA, SHFileOperationA, the
// desktop folder's lookup): a single-threaded apartment without OLE 1's DDE. Entered
// when the platform is made, which the program entry does first, on the main thread;
// left when it goes, after the program entry has returned.
class ComApartment {
 public:
  ComApartment()
      : entered_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComApartment() {
    if (entered_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool entered_;
};

class Win32Platform final : public Platform {
  ComApartment com_;

 public:
  std::string OwnPath() override { return win32::OwnPath(); }
  std::string ProgramPath() override { return win32::ProgramFile(); }
  void SetPlayedFile(const std::string& path) override { win32::SetPlayedFile(path); }
  std::string TempDirectory() override { return win32::TempDirectory(); }
  std::FILE* CreateTempFile(const std::string& dir, const std::string& prefix,
                            const std::string& extension, std::string& path) override {
    return win32::CreateTempFile(dir, prefix, extension, path);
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
  void HideForm() override { win32::HideForm(); }
  int MakeFormRegion(std::span<const uint8_t> region_data) override {
    return win32::MakeFormRegion(region_data);
  }
  bool SetFormRegion(int region) override { return win32::SetFormRegion(region); }
  void FreeFormRegion(int region) override { win32::FreeFormRegion(region); }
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

  bool EnumDisplayMode(int32_t mode_number, DisplayMode& mode) override {
    return win32::EnumDisplayMode(mode_number, mode);
  }
  int32_t ChangeDisplayMode(const DisplayMode& mode) override {
    return win32::ChangeDisplayMode(mode);
  }

  int WaveOutDeviceCount() override { return win32::WaveOutDeviceCount(); }
  int MidiOutDeviceCount() override { return win32::MidiOutDeviceCount(); }
  void PlayWaveFromMemory(std::span<const uint8_t> wave) override {
    win32::PlayWaveFromMemory(wave);
  }
  void StopWaveSound() override { win32::StopWaveSound(); }

  uint32_t MediaOpen(const std::string& file_name, uint32_t& device) override {
    return win32::MediaOpen(file_name, device);
  }
  uint32_t MediaPlay(uint32_t device, std::function<void(unsigned)> on_notify) override {
    return win32::MediaPlay(device, std::move(on_notify));
  }
  uint32_t MediaSeekToStart(uint32_t device) override { return win32::MediaSeekToStart(device); }
  uint32_t MediaStop(uint32_t device) override { return win32::MediaStop(device); }
  uint32_t MediaClose(uint32_t device) override { return win32::MediaClose(device); }
  uint32_t MediaMode(uint32_t device, uint32_t& mode) override {
    return win32::MediaMode(device, mode);
  }
  std::string MediaErrorText(uint32_t error) override { return win32::MediaErrorText(error); }

  bool ReadRunValue(const std::string& name, RunValue& value) override {
    return win32::ReadRunValue(name, value);
  }
  bool WriteRunValue(const std::string& name, const std::string& text) override {
    return win32::WriteRunValue(name, text);
  }
  bool DeleteRunValue(const std::string& name) override { return win32::DeleteRunValue(name); }

  void ShellOpen(const std::string& file) override { win32::ShellOpen(file); }
  uint32_t StartProgram(const std::string& command_line, int show_state) override {
    return win32::StartProgram(command_line, show_state);
  }
  void StartScreenSaver() override { win32::StartScreenSaver(); }
  int ShellCopyFile(const std::string& from, const std::string& to) override {
    return win32::ShellCopyFile(from, to);
  }
  std::string DesktopFolder() override { return win32::DesktopFolder(); }
  std::string PathSeparators() override { return "\\/"; }

  // Windows has every service the player uses.
  bool Offers(PlatformService) override { return true; }
  // The program and the file it plays, quoted, so that a path with blanks starts this
  // program and not another one.
  uint32_t StartPlayerCopy() override {
    return win32::StartProgram(PlayCommandLine(win32::ProgramFile(), win32::OwnPath()),
                               show::kNoActivate);
  }
};

}  // namespace
}  // namespace win32

Platform& ThePlatform() {
  static win32::Win32Platform platform;
  return platform;
}

}  // namespace zephlet
