// The GTK backend of the platform interface: a Platform that hands each call
// to the file of its concern.

#include <utility>

#include "platform/gtk/files.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"
#include "platform/gtk/services.h"
#include "platform/platform.h"

namespace zephlet {
namespace gtk {

// One shared instance, built on first call and kept for the life of the process; every function of
// the backend that calls State() sees the same fields.
GtkState& State() {
  static GtkState state;
  return state;
}

namespace {

// Holds no state of its own: each override forwards to the gtk function of the same concern,
// passing its arguments through.
class GtkPlatform final : public Platform {
 public:
  // OwnPath and ProgramPath are different questions: the latter is answered by ProgramFile.
  std::string OwnPath() override { return gtk::OwnPath(); }
  std::string ProgramPath() override { return gtk::ProgramFile(); }
  void SetPlayedFile(const std::string& path) override { gtk::SetPlayedFile(path); }
  std::string TempDirectory() override { return gtk::TempDirectory(); }
  std::FILE* CreateTempFile(const std::string& dir, const std::string& prefix,
                            const std::string& extension, std::string& path) override {
    return gtk::CreateTempFile(dir, prefix, extension, path);
  }
  std::FILE* OpenSharedRead(const std::string& path) override { return gtk::OpenSharedRead(path); }

  // The title is stored even while no window exists; only a window that already exists is retitled
  // at once.
  void SetApplicationTitle(const std::string& title) override {
    State().title = title;
    if (State().form != nullptr) gtk_window_set_title(GTK_WINDOW(State().form), title.c_str());
  }
  void RunMessageLoop() override { gtk::RunMessageLoop(); }
  void Quit() override { gtk::Quit(); }
  // The program has no window of its own besides the character window, which
  // skips the taskbar: there is nothing to hide.
  void HideApplicationWindow() override {}

  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
    return gtk::ShowMessageBox(text, caption, flags);
  }
  int TrackPopupMenu(const std::vector<PopupMenuItem>& items, int32_t screen_x,
                     int32_t screen_y) override {
    // Popup menus are always tracked through the form window's menu function.
    return gtk::TrackFormMenu(items, screen_x, screen_y);
  }

  int StartTimer(uint32_t interval_ms, std::function<void()> on_tick) override {
    // The tick callback is moved into the backend, which owns it from then on; the returned number
    // is what StopTimer takes.
    return gtk::StartTimer(interval_ms, std::move(on_tick));
  }
  void StopTimer(int timer) override { gtk::StopTimer(timer); }

  void CreateFormWindow(const FormWindowEvents& events) override { gtk::CreateFormWindow(events); }
  void DestroyFormWindow() override { gtk::DestroyFormWindow(); }
  WindowBounds FormBounds() override { return gtk::FormBounds(); }
  void SetFormBounds(const WindowBounds& bounds) override { gtk::SetFormBounds(bounds); }
  void ShowForm() override { gtk::ShowForm(); }
  bool FormVisible() override { return gtk::FormVisible(); }
  void HideForm() override { gtk::HideForm(); }
  // Region bytes go to the backend unchanged; the int answered is what SetFormRegion and
  // FreeFormRegion take.
  int MakeFormRegion(std::span<const uint8_t> region_data) override {
    return gtk::MakeFormRegion(region_data);
  }
  bool SetFormRegion(int region) override { return gtk::SetFormRegion(region); }
  void FreeFormRegion(int region) override { gtk::FreeFormRegion(region); }
  // The bitmap pointer and offsets pass through unchanged; a null picture is allowed by
  // FillPictureCell, which then paints only the background.
  void SetFormPicture(const graphics::Bitmap* picture, int32_t source_x,
                      int32_t source_y) override {
    gtk::SetFormPicture(picture, source_x, source_y);
  }
  void SetFormCursor(CursorKind cursor) override { gtk::SetFormCursor(cursor); }
  void SetFormHint(const std::string& text, const BalloonHintStyle& style) override {
    gtk::SetFormHint(text, style);
  }

  int DisplayBitsPerPixel() override { return gtk::DisplayBitsPerPixel(); }
  ScreenSize PrimaryScreenSize() override { return gtk::PrimaryScreenSize(); }
  ScreenSize PrimaryScreenPixels() override { return gtk::PrimaryScreenPixels(); }
  ScreenRect WorkArea() override { return gtk::WorkArea(); }
  ScreenPoint CursorPosition() override { return gtk::CursorPosition(); }

  bool EnumDisplayMode(int32_t mode_number, DisplayMode& mode) override {
    return gtk::EnumDisplayMode(mode_number, mode);
  }
  int32_t ChangeDisplayMode(const DisplayMode& mode) override {
    return gtk::ChangeDisplayMode(mode);
  }

  int WaveOutDeviceCount() override { return gtk::WaveOutDeviceCount(); }
  int MidiOutDeviceCount() override { return gtk::MidiOutDeviceCount(); }
  void PlayWaveFromMemory(std::span<const uint8_t> wave) override { gtk::PlayWaveFromMemory(wave); }
  void StopWaveSound() override { gtk::StopWaveSound(); }

  // `device` is an out-parameter filled by the backend; the returned value is an error number that
  // MediaErrorText can describe.
  uint32_t MediaOpen(const std::string& file_name, uint32_t& device) override {
    return gtk::MediaOpen(file_name, device);
  }
  uint32_t MediaPlay(uint32_t device, std::function<void(unsigned)> on_notify) override {
    return gtk::MediaPlay(device, std::move(on_notify));
  }
  uint32_t MediaSeekToStart(uint32_t device) override { return gtk::MediaSeekToStart(device); }
  uint32_t MediaStop(uint32_t device) override { return gtk::MediaStop(device); }
  uint32_t MediaClose(uint32_t device) override { return gtk::MediaClose(device); }
  uint32_t MediaMode(uint32_t device, uint32_t& mode) override {
    return gtk::MediaMode(device, mode);
  }
  std::string MediaErrorText(uint32_t error) override { return gtk::MediaErrorText(error); }

  // Run values live in XDG autostart entries in the autostart folder, keyed by `name` and tied to
  // ProgramFile.
  bool ReadRunValue(const std::string& name, RunValue& value) override {
    return gtk::ReadRunValue(name, value);
  }
  bool WriteRunValue(const std::string& name, const std::string& text) override {
    return gtk::WriteRunValue(name, text);
  }
  bool DeleteRunValue(const std::string& name) override { return gtk::DeleteRunValue(name); }

  // Only http, https and mailto addresses are opened; anything else is ignored without error.
  void ShellOpen(const std::string& file) override { gtk::ShellOpen(file); }
  // The gtk side ignores show_state. It starts only the desktop's settings page for a recognised
  // display control panel command line, and answers 2 for anything else.
  uint32_t StartProgram(const std::string& command_line, int show_state) override {
    return gtk::StartProgram(command_line, show_state);
  }
  // Asks the session bus screen saver first and falls back to xdg-screensaver when there is no bus
  // or the call fails.
  void StartScreenSaver() override { gtk::StartScreenSaver(); }
  int ShellCopyFile(const std::string& from, const std::string& to) override {
    return gtk::ShellCopyFile(from, to);
  }
  std::string DesktopFolder() override { return gtk::DesktopFolder(); }
  // Only the forward slash separates folders on this platform.
  std::string PathSeparators() override { return "/"; }

  // Which services are offered is decided by the switch in services.cpp, some of them by probing
  // the desktop.
  bool Offers(PlatformService service) override { return gtk::Offers(service); }
  uint32_t StartPlayerCopy() override { return gtk::StartPlayerCopy(); }
};

}  // namespace
}  // namespace gtk

// A single function-local GtkPlatform, built on first use; every caller gets a reference to the
// same object.
Platform& ThePlatform() {
  static gtk::GtkPlatform platform;
  return platform;
}

}  // namespace zephlet
