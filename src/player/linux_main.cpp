// The Linux player's entry point: zephlet [FILE] plays the character at the end
// of FILE, a player file for Windows or for Linux, or of its own file. Nothing
// of FILE is ever run.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gtk/files.h"
#include "platform/gtk/gtk_program.h"
#include "player/player_file_check.h"
#include "player/program.h"
#include "zephlet_version.h"

namespace {

constexpr const char* kUsage =
    "usage: zephlet [FILE]\n"
    "       zephlet --version\n"
    "Shows the desktop character at the end of FILE, a player file, or of this\n"
    "program's own file when no FILE is given.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "zephlet: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs("zephlet " ZEPHLET_VERSION "\n", stdout);
    return 0;
  }
  if (argc > 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string file = argc == 2 ? argv[1] : zephlet::gtk::ProgramFile();
  if (file.empty()) return Fail("cannot find the program's own file");
  // Checked before the window appears: a file without a character shows nothing.
  if (const std::string problem = zephlet::PlayerFileProblem(file); !problem.empty())
    return Fail(problem);
  std::string error;
  if (!zephlet::gtk::OpenDesktop(file, error)) return Fail(error);
  return zephlet::RunPlayer();
}
