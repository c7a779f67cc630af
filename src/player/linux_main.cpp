// The Linux player's entry point: zephlet [FILE] plays the character of FILE, a
// character file or a player file for Windows or for Linux, or of its own file;
// the installed program, which holds none, asks for a file. Nothing of FILE is
// ever run.
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "character/player_file_check.h"
#include "platform/gtk/character_chooser.h"
#include "platform/gtk/files.h"
#include "platform/gtk/gtk_program.h"
#include "player/program.h"
#include "zephlet_version.h"

namespace {

constexpr const char* kUsage =
    "usage: zephlet [FILE]\n"
    "       zephlet --version\n"
    "Shows the desktop character of FILE, a character file or a player file, or of\n"
    "this program's own file when no FILE is given; a program without a character\n"
    "of its own asks for a file.\n";

// On standard error always; in a message box too when standard error is not a terminal
// (started from a file manager or a menu entry, nobody reads it).
int Fail(const std::string& message) {
  std::fprintf(stderr, "zephlet: %s\n", message.c_str());
  if (isatty(STDERR_FILENO) == 0) zephlet::gtk::ShowProblemBox(message);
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
  std::string file = argc == 2 ? argv[1] : zephlet::gtk::ProgramFile();
  if (file.empty()) return Fail("cannot find the program's own file");
  // The installed program holds no character: it asks for one. Cancel ends it.
  if (argc == 1 && !zephlet::PlayerFileProblem(file).empty()) {
    std::string error;
    if (!zephlet::gtk::ChooseCharacterFile(file, error)) return Fail(error);
    if (file.empty()) return 0;
  }
  // Checked before the window appears: a file without a character shows nothing.
  if (const std::string problem = zephlet::PlayerFileProblem(file); !problem.empty())
    return Fail(problem);
  std::string error;
  if (!zephlet::gtk::OpenDesktop(file, error)) return Fail(error);
  return zephlet::RunPlayer();
}
