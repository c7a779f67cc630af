// The Run key of the current user: the values that start programs at logon.
// Each call opens the key (making it when missing) and closes it again.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/win32_backend.h"

namespace zephlet::win32 {
namespace {

constexpr const char* kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
// A Run value holds a command line; a longer text is not read.
constexpr DWORD kMaxTextBytes = 64 * 1024;
// Reads of a value that keeps growing between the size query and the read.
constexpr int kReadTries = 3;

// The open key, closed when it goes out of scope.
class RunKey {
 public:
  explicit RunKey(REGSAM access) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                        nullptr, &key_, nullptr) != ERROR_SUCCESS)
      key_ = nullptr;
  }
  ~RunKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  RunKey(const RunKey&) = delete;
  RunKey& operator=(const RunKey&) = delete;
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// A name with a NUL in it would reach the system cut short: another value.
bool HasNul(const std::string& text) {
  return text.find('\0') != std::string::npos;
}

bool IsText(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ;
}

}  // namespace

bool ReadRunValue(const std::string& name, RunValue& value) {
  value = RunValue{};
  if (HasNul(name)) return false;
  RunKey key(KEY_QUERY_VALUE);
  if (key.Get() == nullptr) return false;
  for (int attempt = 0; attempt < kReadTries; ++attempt) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    LONG status = RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return true;  // no such value
    if (status != ERROR_SUCCESS) return false;
    value.exists = true;
    value.is_text = IsText(type);
    if (!value.is_text) return true;
    if (size > kMaxTextBytes) return false;
    // One byte more than asked for: the system adds a NUL only when there is room.
    std::vector<char> bytes(size + 1, '\0');
    DWORD read = size;
    status = RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(bytes.data()), &read);
    if (status == ERROR_MORE_DATA) continue;  // it grew meanwhile: ask its size again
    if (status == ERROR_FILE_NOT_FOUND) {
      value = RunValue{};
      return true;
    }
    if (status != ERROR_SUCCESS) return false;
    value.is_text = IsText(type);
    if (!value.is_text) return true;
    if (read > size) read = size;
    // The text ends at its first NUL, stored or not.
    std::string text(bytes.data(), read);
    const std::size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    value.text = std::move(text);
    return true;
  }
  return false;
}

bool WriteRunValue(const std::string& name, const std::string& text) {
  // The data is one string: a text with a NUL in it would store less than it says.
  if (HasNul(name) || HasNul(text) || text.size() >= kMaxTextBytes) return false;
  RunKey key(KEY_SET_VALUE);
  if (key.Get() == nullptr) return false;
  return RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool DeleteRunValue(const std::string& name) {
  if (HasNul(name)) return false;
  RunKey key(KEY_SET_VALUE);
  if (key.Get() == nullptr) return false;
  return RegDeleteValueA(key.Get(), name.c_str()) == ERROR_SUCCESS;
}

}  // namespace zephlet::win32
