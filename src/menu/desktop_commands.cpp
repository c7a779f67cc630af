#include "menu/desktop_commands.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace zephlet {
namespace {

constexpr const char* kAboutText =
    "This file was created by Zephlet Builder V1.1\r\r"
    "Make desktop characters of your own with Zephlet Builder: any animated GIF can walk, "
    "bounce or play hide-and-seek on your friends' desktops. Visit the Zephlet web site, "
    "https://zephlet.example/, for more information.";

// The characters an address keeps as they are: those of an address's atoms that a
// mail address may also hold unescaped, the dot and the "@". Everything else is
// written as "%" and two hex digits.
bool StandsInMailAddress(unsigned char c) {
  const auto letter = static_cast<unsigned char>(c | 0x20);
  if ((c >= '0' && c <= '9') || (letter >= 'a' && letter <= 'z')) return true;
  constexpr std::string_view kKept = ".@!$'*+-_~";
  return kKept.find(static_cast<char>(c)) != std::string_view::npos;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
           return p == std::tolower(static_cast<unsigned char>(t));
         });
}

}  // namespace

std::string StartProgramErrorText(uint32_t answer) {
  switch (answer) {
    case 0:
      return "The system is out of memory or resources.";
    case 11:
      return "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).";
    case 2:
      return "The specified file was not found.";
    case 3:
      return "The specified path was not found.";
    default:
      return {};
  }
}

bool IsWebAddress(const std::string& url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

std::string FileNameOf(const std::string& path, const std::string& separators) {
  const size_t slash = path.find_last_of(separators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void DesktopCommands::About() {
  platform_.ShowMessageBox(kAboutText, "Zephlet", mb::kOk | mb::kTopmost | mb::kSetForeground);
}

void DesktopCommands::Homepage(const std::string& url) {
  if (IsWebAddress(url)) platform_.ShellOpen(url);
}

std::string MailToAddress(const std::string& email) {
  // The e-mail value comes from a stranger's file: handed over whole, a "?attach=..."
  // or "&body=..." would reach the mail program as fields of the new message, and a
  // quote could end the argument that a handler's command line puts it in. Only the
  // address goes, up to the first "?" or "#", with whatever cannot stand in an address
  // escaped, so that no field, recipient list or quote can come out of it.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "mailto:";
  for (const char c : email.substr(0, email.find_first_of("?#"))) {
    const auto byte = static_cast<unsigned char>(c);
    if (StandsInMailAddress(byte)) {
      address += c;
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 0x0F];
    }
  }
  return address;
}

void DesktopCommands::EmailAuthor(const std::string& email) {
  platform_.ShellOpen(MailToAddress(email));
}

void DesktopCommands::LaunchScreenSaver() {
  platform_.StartScreenSaver();
}

void DesktopCommands::ChangeScreenSaver() {
  Run("RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,,1");
}

void DesktopCommands::Wallpaper() {
  Run("RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,,0");
}

void DesktopCommands::Clone() {
  ReportStart(platform_.StartPlayerCopy());
}

void DesktopCommands::SaveToDesktop(const std::string& own_path) {
  const std::string desktop = platform_.DesktopFolder();
  if (desktop.empty()) {
    platform_.ShowMessageBox("The Desktop folder cannot be found.", "Save to Desktop", mb::kOk);
    return;
  }
  const std::string separators = platform_.PathSeparators();
  const std::string destination = desktop + separators.front() + FileNameOf(own_path, separators);
  if (platform_.ShellCopyFile(own_path, destination) == 0)
    platform_.ShowMessageBox("This program has been copied onto your Desktop.", "Save to Desktop",
                             mb::kOk);
}

void DesktopCommands::Run(const std::string& command_line) {
  ReportStart(platform_.StartProgram(command_line, show::kNoActivate));
}

void DesktopCommands::ReportStart(uint32_t answer) {
  const std::string error = StartProgramErrorText(answer);
  if (!error.empty()) platform_.ShowMessageBox(error, "Error", mb::kOk);
}

}  // namespace zephlet
