// The headless platform's life: making it, resetting it between scenes.
#include <filesystem>
#include <system_error>

#include "platform/headless/headless_platform.h"
#include "runtime/clock.h"
#include "runtime/synchronize.h"

namespace zephlet::headless {
namespace fs = std::filesystem;

HeadlessPlatform::HeadlessPlatform() {
  Reset();
}

HeadlessPlatform::~HeadlessPlatform() {
  runtime::SetClockSource(nullptr);
  RemoveTempFolder();
}

void HeadlessPlatform::Reset() {
  RemoveTempFolder();
  std::string pattern = (fs::temp_directory_path() / "zephlet-headless-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) != nullptr) temp_dir_ = std::string(buffer.data()) + "/";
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
  ResetDesktop();
  runtime::SetClockSource(&clock_);
  runtime::SetMainThread();
}

void HeadlessPlatform::ResetDesktop() {
  screen = {1024, 768};
  work_area.reset();
  desktop_color = 0x996633;
  has_hand_cursor = true;
  form = {};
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
}

HeadlessPlatform& Headless() {
  static HeadlessPlatform platform;
  return platform;
}

}  // namespace zephlet::headless

namespace zephlet {
Platform& ThePlatform() {
  return headless::Headless();
}
}  // namespace zephlet
