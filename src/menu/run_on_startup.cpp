#include "menu/run_on_startup.h"

#include "menu/command_line.h"

namespace zephlet {

std::string RunValueName(const std::string& file_name) {
  return "zep" + file_name;
}

bool IsRunOnStartup(Platform& platform, const std::string& file_name,
                    const std::string& full_path) {
  RunValue value;
  if (!platform.ReadRunValue(RunValueName(file_name), value)) return false;
  // The value is written quoted; players before wrote the bare path, which still counts.
  return value.exists && value.is_text &&
         (value.text == QuotedPath(full_path) || value.text == full_path);
}

bool SetRunOnStartup(Platform& platform, const std::string& file_name, const std::string& full_path,
                     bool enable) {
  const std::string name = RunValueName(file_name);
  return enable ? platform.WriteRunValue(name, QuotedPath(full_path))
                : platform.DeleteRunValue(name);
}

}  // namespace zephlet
