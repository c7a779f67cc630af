// The shell: documents opened, programs started, the screen saver, and file copies
// into a real desktop folder.
#include <filesystem>
#include <system_error>

#include "platform/headless/headless_platform.h"

namespace zephlet::headless {
namespace fs = std::filesystem;

void HeadlessPlatform::ShellOpen(const std::string& file) {
  shell_opened.push_back(file);
}

uint32_t HeadlessPlatform::StartProgram(const std::string& command_line, int show_state) {
  programs_started.push_back({command_line, show_state});
  return start_program_answer;
}

void HeadlessPlatform::StartScreenSaver() {
  ++screen_saver_starts;
}

int HeadlessPlatform::ShellCopyFile(const std::string& from, const std::string& to) {
  // The shell takes either separator; the model's folders are POSIX ones.
  std::string target = to;
  for (char& c : target)
    if (c == '\\') c = '/';
  shell_copies.push_back({from, to, {}});
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) return 2;  // the file was not found
  fs::path made = target;
  // Like the shell with renaming on collision: the existing file stays.
  for (int n = 2; fs::exists(made, ec); ++n) {
    fs::path p = target;
    made = p.parent_path() /
           (p.stem().string() + " (" + std::to_string(n) + ")" + p.extension().string());
  }
  if (!fs::copy_file(from, made, ec)) return 0x75;  // the copy was refused
  shell_copies.back().made = made.string();
  return 0;
}

std::string HeadlessPlatform::DesktopFolder() {
  return desktop_folder;
}

}  // namespace zephlet::headless
