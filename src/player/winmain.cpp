// The Windows player's entry point: zephlet.exe [FILE] plays the character of FILE, a
// character file or another player file, or of its own file without FILE. Nothing of
// FILE is ever run.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "character/player_file_check.h"
#include "platform/platform.h"
#include "player/program.h"

namespace {

constexpr const char* kCaption = "Zephlet";

// The arguments after the program's name, as the system splits a command line (quoted
// paths with blanks are one argument).
std::vector<std::wstring> Arguments() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (argv == nullptr) return {};
  std::vector<std::wstring> arguments;
  for (int i = 1; i < count; ++i) arguments.emplace_back(argv[i]);
  LocalFree(argv);
  return arguments;
}

// `wide` in the ANSI code page; false when a character has no place in it.
bool ToAnsi(const std::wstring& wide, std::string& ansi) {
  ansi.clear();
  if (wide.empty()) return true;
  const UINT code_page = GetACP();
  // A UTF-8 code page holds every character and takes neither the flag nor the answer.
  const DWORD flags = code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL lossy = FALSE;
  BOOL* lossy_answer = code_page == CP_UTF8 ? nullptr : &lossy;
  const int length = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(code_page, flags, wide.c_str(), length, nullptr, 0, nullptr,
                                       lossy_answer);
  if (size <= 0 || lossy) return false;
  ansi.resize(static_cast<size_t>(size));
  const int written = WideCharToMultiByte(code_page, flags, wide.c_str(), length, ansi.data(), size,
                                          nullptr, lossy_answer);
  return written == size && !lossy;
}

// The path as the player's file calls take it: as given when the code page holds it,
// else the file's short name; empty when neither can be had.
std::string AnsiPath(const std::wstring& path) {
  std::string ansi;
  if (ToAnsi(path, ansi)) return ansi;
  const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::vector<wchar_t> short_path(size + 1);
  const DWORD length = GetShortPathNameW(path.c_str(), short_path.data(), size + 1);
  if (length == 0 || length > size) return {};
  return ToAnsi(std::wstring(short_path.data(), length), ansi) ? ansi : std::string();
}

int Fail(const std::wstring& message) {
  MessageBoxW(nullptr, message.c_str(), L"Zephlet", MB_OK | MB_ICONERROR);
  return 1;
}

int Fail(const std::string& message) {
  MessageBoxA(nullptr, message.c_str(), kCaption, MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::vector<std::wstring> arguments = Arguments();
  if (arguments.size() > 1) {
    MessageBoxA(nullptr,
                "usage: zephlet.exe [FILE]\n\nShows the desktop character of FILE, a character "
                "file or a player file, or of this program's own file when no FILE is given.",
                kCaption, MB_OK | MB_ICONERROR);
    return 2;
  }
  if (arguments.size() == 1) {
    const std::string file = AnsiPath(arguments[0]);
    if (file.empty()) return Fail(arguments[0] + L": cannot open: its name cannot be read");
    // Checked before the window appears: a file without a character shows nothing.
    if (const std::string problem = zephlet::PlayerFileProblem(file); !problem.empty())
      return Fail(problem);
    zephlet::ThePlatform().SetPlayedFile(file);
  }
  return zephlet::RunPlayer();
}
