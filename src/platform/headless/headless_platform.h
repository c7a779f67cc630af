// The headless platform: a real platform that keeps its desktop in memory. Tests reach
// it through Headless() to set the scene (own file, temp folder, screen, devices), act
// as the user (move, press and release the mouse, change the display, let time pass,
// answer message boxes and pick menu items) and read what the player did. Like the
// Win32 backend it raises the form window's events through the same callbacks.
//
// Time is the virtual clock, installed as the program's clock by Reset: it moves only
// when a test advances it, and timers fire on the calling thread as it passes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/color.h"
#include "graphics/geometry.h"
#include "platform/headless/virtual_clock.h"
#include "platform/platform.h"

namespace zephlet::headless {

struct MessageBoxRecord {
  std::string text;
  std::string caption;
  unsigned flags = 0;
};

struct PopupMenuRecord {
  std::vector<PopupMenuItem> items;
  int32_t screen_x = 0;
  int32_t screen_y = 0;
};

// The character window as the headless desktop keeps it.
struct FormWindowState {
  bool created = false;
  bool visible = false;
  std::string caption;
  WindowBounds bounds;
  // The window's shape; none: the whole rectangle.
  std::optional<std::vector<graphics::Rect>> region;
  // The shape last set, as made by MakeFormRegion; 0 before any.
  int region_number = 0;
  // Shapes given to the window, not counting a shape set again while the window has it.
  int regions_set = 0;
  // The picture last given, and what painting it left in the window.
  const graphics::Bitmap* picture = nullptr;
  int32_t picture_x = 0;
  int32_t picture_y = 0;
  graphics::Bitmap surface;
  int paints = 0;
  CursorKind cursor = CursorKind::kArrow;
  std::string hint_text;
  BalloonHintStyle hint_style;
  bool hint_showing = false;
  // Whether the window has been shown at least once.
  bool shown_once = false;
};

struct ProgramStart {
  std::string command_line;
  int show_state = 0;
};

struct ShellCopy {
  std::string from;
  std::string to;
  std::string made;  // the file the copy made; empty when it failed
};

// A media control device the player opened.
struct MediaDevice {
  std::string file_name;
  uint32_t mode = mci::kModeStop;
  bool open = true;
  // The notice of the play in progress, if any.
  std::function<void(unsigned)> on_notify;
};

class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  // Puts the platform back into its initial state with a fresh temp folder, and makes
  // the virtual clock the program's clock and the calling thread the main thread.
  void Reset();

  // --- Scene set-up -----------------------------------------------------------
  std::string own_path;
  int wave_out_devices = 1;
  int display_bits_per_pixel = 32;
  ScreenSize screen{1024, 768};
  // The screen less the taskbar; none: the whole screen.
  std::optional<ScreenRect> work_area;
  graphics::Color desktop_color = 0x996633;
  bool has_hand_cursor = true;
  // CreateTempFile fails from this call on (0-based count); -1 never fails.
  int fail_temp_names_from = -1;
  // Answers given to message boxes, in order; kOk when none is left.
  std::deque<int> message_box_answers;
  // Captions of the items picked in the popup menus shown, in order; a menu shown when
  // none is left, or whose item is missing, hidden or disabled, is closed without choice.
  std::deque<std::string> popup_menu_picks;
  // Runs while a popup menu or a message box is open, before it is answered: what the
  // desktop does meanwhile.
  std::function<void()> while_modal_open;
  int midi_out_devices = 1;
  // The file name extensions that a media device plays (lower case, with the dot).
  std::vector<std::string> media_extensions;
  // When set, MediaOpen calls it first: a test throws from it what a media start may
  // raise besides an error number.
  std::function<void()> media_open_fault;
  // The display modes the primary display offers, in enumeration order; changing to
  // one that is not listed fails.
  std::vector<DisplayMode> display_modes;
  uint32_t display_frequency = 60;
  // The values under the Run key; the key cannot be opened while registry_fails.
  std::map<std::string, RunValue> run_key;
  bool registry_fails = false;
  // What StartProgram answers.
  uint32_t start_program_answer = 33;
  // The desktop folder the shell reports (a real folder); empty: none is found.
  std::string desktop_folder;
  // The path separators of the system modelled: Windows's by default.
  std::string path_separators = "\\/";
  // The services this desktop lacks; it offers every other one.
  std::set<PlatformService> services_lacking;

  // --- What the player did ---------------------------------------------------
  std::string application_title;
  std::vector<MessageBoxRecord> message_boxes;
  std::vector<PopupMenuRecord> popup_menus;
  FormWindowState form;
  bool application_window_hidden = false;
  bool quit_requested = false;
  int temp_names_made = 0;
  // Sizes of the wave images played, in order.
  std::vector<size_t> waves_played;
  // Stops of the wave sound, and those that found the playing image's bytes changed.
  int wave_stops = 0;
  int waves_changed_while_playing = 0;
  // How often the wave output devices were counted.
  int wave_device_queries = 0;
  // The media control calls made, one text each ("open NAME", "play 1", "seek 1", ...).
  std::vector<std::string> media_calls;
  std::map<uint32_t, MediaDevice> media_devices;
  std::vector<std::string> shell_opened;
  std::vector<ProgramStart> programs_started;
  int screen_saver_starts = 0;
  std::vector<ShellCopy> shell_copies;
  // The modes asked of ChangeDisplayMode, in order.
  std::vector<DisplayMode> display_changes;

  // --- Reading the desktop --------------------------------------------------------
  // Whether the window shows at a point of the screen: visible, inside its rectangle
  // and inside its region.
  bool FormShowsAt(int32_t screen_x, int32_t screen_y) const;
  // The colour painted at a point of the window, or none outside it or without a picture.
  std::optional<graphics::Color> FormPixel(int32_t x, int32_t y) const;
  // What the screen shows at a point: the window's picture, else the desktop.
  graphics::Color ScreenPixel(int32_t screen_x, int32_t screen_y) const;

  // --- Acting as the user -----------------------------------------------------------
  // The pointer's position on the screen.
  int32_t CursorX() const { return cursor_x_; }
  int32_t CursorY() const { return cursor_y_; }
  void MoveMouse(int32_t screen_x, int32_t screen_y);
  // A press where the pointer is; it reaches the window only where the window shows.
  void PressMouse(MouseButton button);
  void ReleaseMouse(MouseButton button);
  // Press and release; a double click is two clicks of which the second is a double.
  void ClickMouse(MouseButton button);
  void DoubleClickMouse();
  // Changes the display mode and tells the window.
  void ChangeDisplay(int32_t width, int32_t height, int bits_per_pixel);
  // The music plays to its end: every playing device stops and reports success.
  void EndMusic();
  // A full-screen window of another program becomes active on the character's monitor
  // (true) or no longer is (false). The window hears of changes only, and of a covered
  // screen first when it is shown the first time.
  void SetFullScreenCovered(bool covered);
  bool FullScreenCovered() const { return full_screen_covered_; }
  // The display is lost: raises on_abrupt_end as the desktop backend does before it
  // ends the program. The window and the loop are left as they are.
  void LoseDisplay();
  // The standard modes (640 x 480 to 1280 x 1024 at 8, 16 and 32 bits), and the
  // screen's own size at its depth when none of them is.
  void SetStandardDisplayModes();
  // Lets `ms` milliseconds of virtual time pass: timers fire in time order and pending
  // hand-overs are served between them.
  void AdvanceTime(uint32_t ms);

  VirtualClock& GetClock() { return clock_; }
  // Files in the temp folder, by name only, sorted.
  std::vector<std::string> TempFiles() const;
  // Serves pending hand-overs once; returns whether anything ran.
  bool Pump();
  // Number of running timers.
  size_t TimerCount() const { return timers_.size(); }

  // Platform
  std::string OwnPath() override;
  std::string TempDirectory() override;
  std::FILE* CreateTempFile(const std::string& dir, const std::string& prefix,
                            const std::string& extension, std::string& path) override;
  std::FILE* OpenSharedRead(const std::string& path) override;
  void SetApplicationTitle(const std::string& title) override;
  void RunMessageLoop() override;
  void Quit() override;
  void HideApplicationWindow() override;
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  int TrackPopupMenu(const std::vector<PopupMenuItem>& items, int32_t screen_x,
                     int32_t screen_y) override;
  int StartTimer(uint32_t interval_ms, std::function<void()> on_tick) override;
  void StopTimer(int timer) override;
  void CreateFormWindow(const FormWindowEvents& events) override;
  void DestroyFormWindow() override;
  WindowBounds FormBounds() override;
  void SetFormBounds(const WindowBounds& bounds) override;
  void ShowForm() override;
  bool FormVisible() override;
  void HideForm() override;
  int MakeFormRegion(std::span<const uint8_t> region_data) override;
  bool SetFormRegion(int region) override;
  void FreeFormRegion(int region) override;
  // Shapes made from region data (accepted or not), and those made and not yet freed.
  int RegionsMade() const { return regions_made_; }
  size_t RegionsKept() const { return shapes_.size(); }
  void SetFormPicture(const graphics::Bitmap* picture, int32_t source_x, int32_t source_y) override;
  void SetFormCursor(CursorKind cursor) override;
  void SetFormHint(const std::string& text, const BalloonHintStyle& style) override;
  int DisplayBitsPerPixel() override;
  ScreenSize PrimaryScreenSize() override;
  ScreenRect WorkArea() override;
  ScreenPoint CursorPosition() override;
  bool EnumDisplayMode(int32_t mode_number, DisplayMode& mode) override;
  int32_t ChangeDisplayMode(const DisplayMode& mode) override;
  int WaveOutDeviceCount() override;
  int MidiOutDeviceCount() override;
  void PlayWaveFromMemory(std::span<const uint8_t> wave) override;
  void StopWaveSound() override;
  uint32_t MediaOpen(const std::string& file_name, uint32_t& device) override;
  uint32_t MediaPlay(uint32_t device, std::function<void(unsigned)> on_notify) override;
  uint32_t MediaSeekToStart(uint32_t device) override;
  uint32_t MediaStop(uint32_t device) override;
  uint32_t MediaClose(uint32_t device) override;
  uint32_t MediaMode(uint32_t device, uint32_t& mode) override;
  std::string MediaErrorText(uint32_t error) override;
  bool ReadRunValue(const std::string& name, RunValue& value) override;
  bool WriteRunValue(const std::string& name, const std::string& text) override;
  bool DeleteRunValue(const std::string& name) override;
  void ShellOpen(const std::string& file) override;
  uint32_t StartProgram(const std::string& command_line, int show_state) override;
  void StartScreenSaver() override;
  int ShellCopyFile(const std::string& from, const std::string& to) override;
  std::string DesktopFolder() override;
  std::string PathSeparators() override { return path_separators; }
  bool Offers(PlatformService service) override;
  // Started as the Windows backend starts it: by its quoted own path, not activated.
  uint32_t StartPlayerCopy() override;

 private:
  struct Timer {
    uint32_t interval_ms = 0;
    uint64_t due = 0;
    std::function<void()> on_tick;
  };

  void RemoveTempFolder();
  // Ends the play of `device` in progress: its notice is delivered at the next pump.
  void EndPlay(MediaDevice& device, unsigned notice);
  void DeliverMediaNotices();
  // The open device of that number, or nullptr.
  MediaDevice* OpenDevice(uint32_t device);
  // Logs `call` and ends the device's play in progress, for seek, stop and close.
  uint32_t InterruptPlay(const char* call, uint32_t device);
  void ResetDesktop();
  MouseEvent EventFor(MouseButton button) const;
  // Enter, leave and the hint's rest timer after the pointer moved or the window changed.
  void TrackPointer();
  void HideHint();
  // Tells the window when the full-screen state differs from what it last heard.
  void ReportFullScreen();

  // The wave image that plays, and a copy of its bytes as they were at the start.
  std::span<const uint8_t> playing_wave_;
  std::vector<uint8_t> playing_wave_bytes_;
  std::string temp_dir_;
  std::string desktop_dir_;
  uint32_t next_media_device_ = 1;
  std::deque<std::function<void()>> media_notices_;
  unsigned next_temp_number_ = 1;
  FormWindowEvents events_;
  VirtualClock clock_;
  std::map<int, Timer> timers_;
  int next_timer_ = 1;
  int32_t cursor_x_ = -1;
  int32_t cursor_y_ = -1;
  unsigned held_ = 0;
  bool captured_ = false;
  bool pointer_inside_ = false;
  bool click_pending_ = false;
  int hint_timer_ = 0;
  bool full_screen_covered_ = false;
  // What the window was last told; it hears nothing before it is first shown.
  bool full_screen_reported_ = false;
  // The shapes made from region data, by number; numbers are not used twice.
  std::map<int, std::vector<graphics::Rect>> shapes_;
  int next_shape_ = 1;
  int regions_made_ = 0;
};

// The headless platform of this build (the same object as ThePlatform()).
HeadlessPlatform& Headless();

}  // namespace zephlet::headless
