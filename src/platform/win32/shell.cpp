// The shell: documents and addresses opened with their programs, programs
// started from a command line, the screen saver, file copies and the desktop
// folder.
#include <windows.h>

// ShellExecuteA, SHFileOperationA; SHGetSpecialFolderLocation, SHGetPathFromIDListA.
#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet::win32 {
namespace {

// How long each window may take over the screen-saver request.
constexpr UINT kScreenSaverWaitMs = 2000;

// A list of one path for the shell's file operations: the path, then two NULs.
// A path with a NUL in it would be read as two paths, so it gives no list.
bool OnePathList(const std::string& path, std::vector<char>& list) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  list.assign(path.begin(), path.end());
  list.push_back('\0');
  list.push_back('\0');
  return true;
}

}  // namespace

void ShellOpen(const std::string& file) {
  ShellExecuteA(State().form, "open", file.c_str(), "", "", SW_SHOWNORMAL);
}

std::uint32_t StartProgram(const std::string& command_line, int show_state) {
  return WinExec(command_line.c_str(), static_cast<UINT>(show_state));
}

void StartScreenSaver() {
  // Sent to every top-level window, whose default handling starts the screen
  // saver. A plain broadcast send waits for each of them, without end for one
  // that hangs, and the character would stop with it: windows that hang are
  // skipped, and each of the others is waited for a bounded time.
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(HWND_BROADCAST, WM_SYSCOMMAND, SC_SCREENSAVE, 0,
                      SMTO_ABORTIFHUNG | SMTO_NORMAL, kScreenSaverWaitMs, &answer);
}

int ShellCopyFile(const std::string& from, const std::string& to) {
  std::vector<char> from_list;
  std::vector<char> to_list;
  if (!OnePathList(from, from_list) || !OnePathList(to, to_list)) return ERROR_INVALID_PARAMETER;
  SHFILEOPSTRUCTA operation = {};
  operation.hwnd = State().form;
  operation.wFunc = FO_COPY;
  operation.pFrom = from_list.data();
  operation.pTo = to_list.data();
  operation.fFlags = FOF_ALLOWUNDO | FOF_RENAMEONCOLLISION;
  return SHFileOperationA(&operation);
}

std::string DesktopFolder() {
  LPITEMIDLIST items = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(State().form, CSIDL_DESKTOP, &items)) || items == nullptr)
    return {};
  char path[MAX_PATH] = {};
  const BOOL found = SHGetPathFromIDListA(items, path);
  CoTaskMemFree(items);
  if (found == FALSE) return {};
  std::string folder = path;
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

}  // namespace zephlet::win32
