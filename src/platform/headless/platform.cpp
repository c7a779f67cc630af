// The headless platform's life: making it, resetting it between scenes.
#include <filesystem>
#include <system_error>

#include "platform/headless/headless_platform.h"
#include "runtime/clock.h"
#include "runtime/synchronize.h"

namespace zephlet::headless {
namespace fs = std::filesystem;

// Construction goes through Reset, so a new platform starts in the same state as one reset between
// scenes.
HeadlessPlatform::HeadlessPlatform() {
  Reset();
}

HeadlessPlatform::~HeadlessPlatform() {
  // The runtime's clock source is cleared before this platform's clock is destroyed.
  runtime::SetClockSource(nullptr);
  RemoveTempFolder();
}

namespace {

// A new folder under the system's temporary folder; empty when none can be made.
std::string MakeFolder(const char* pattern) {
  // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, nul-terminated copy of
  // the path. A failure gives an empty string.
  const std::string path = (fs::temp_directory_path() / pattern).string();
  std::vector<char> buffer(path.begin(), path.end());
  buffer.push_back('\0');
  return mkdtemp(buffer.data()) != nullptr ? std::string(buffer.data()) : std::string();
}

}  // namespace

void HeadlessPlatform::Reset() {
  RemoveTempFolder();
  // The slash is added so that file names can be appended directly to the folder.
  if (const std::string dir = MakeFolder("zephlet-headless-XXXXXX"); !dir.empty())
    temp_dir_ = dir + "/";
  // This stays empty if the folder cannot be made.
  desktop_dir_ = MakeFolder("zephlet-desktop-XXXXXX");
  desktop_folder = desktop_dir_;
  path_separators = "\\/";
  own_path.clear();
  wave_out_devices = 1;
  display_bits_per_pixel = 32;
  fail_temp_names_from = -1;
  message_box_answers.clear();
  popup_menu_picks.clear();
  application_title.clear();
  message_boxes.clear();
  popup_menus.clear();
  quit_requested = false;
  temp_names_made = 0;
  next_temp_number_ = 1;
  waves_played.clear();
  wave_stops = 0;
  waves_changed_while_playing = 0;
  playing_wave_ = {};
  playing_wave_bytes_.clear();
  wave_device_queries = 0;
  midi_out_devices = 1;
  // The entries are lower case with a leading dot, matching what LowerExtension gives.
  media_extensions = {".mid", ".midi", ".rmi", ".wav", ".mp3"};
  media_open_fault = nullptr;
  media_calls.clear();
  media_devices.clear();
  media_notices_.clear();
  next_media_device_ = 1;
  run_key.clear();
  registry_fails = false;
  start_program_answer = 33;
  services_lacking.clear();
  shell_opened.clear();
  programs_started.clear();
  screen_saver_starts = 0;
  shell_copies.clear();
  // ResetDesktop restores the screen, the window and the mouse state. DestroyFormWindow and Reset
  // share none of that work.
  ResetDesktop();
  runtime::SetClockSource(&clock_);
  // Whichever thread calls Reset becomes the main thread. The virtual clock advances itself only
  // when that thread sleeps.
  runtime::SetMainThread();
}

void HeadlessPlatform::ResetDesktop() {
  screen = {1024, 768};
  display_frequency = 60;
  SetStandardDisplayModes();
  display_changes.clear();
  work_area.reset();
  desktop_color = 0x996633;
  has_hand_cursor = true;
  // The window and its callbacks are cleared, so a new scene gets no calls aimed at the previous
  // one.
  form = {};
  shapes_.clear();
  regions_made_ = 0;
  application_window_hidden = false;
  events_ = {};
  timers_.clear();
  cursor_x_ = -1;
  cursor_y_ = -1;
  held_ = 0;
  captured_ = false;
  pointer_inside_ = false;
  click_pending_ = false;
  hint_timer_ = 0;
  while_modal_open = nullptr;
  full_screen_covered_ = false;
  full_screen_reported_ = false;
}

HeadlessPlatform& Headless() {
  // There is one platform, built on first use.
  static HeadlessPlatform platform;
  return platform;
}

}  // namespace zephlet::headless

namespace zephlet {
Platform& ThePlatform() {
  return headless::Headless();
}
}  // namespace zephlet
