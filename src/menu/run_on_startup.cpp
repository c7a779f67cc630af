#include "menu/run_on_startup.h"

namespace zephlet {

std::string RunValueName(const std::string& file_name) {
  return "zep" + file_name;
}

bool IsRunOnStartup(Platform& platform, const std::string& file_name,
                    const std::string& full_path) {
  RunValue value;
  if (!platform.ReadRunValue(RunValueName(file_name), value)) return false;
  return value.exists && value.is_text && value.text == full_path;
}

bool SetRunOnStartup(Platform& platform, const std::string& file_name, const std::string& full_path,
                     bool enable) {
  const std::string name = RunValueName(file_name);
  return enable ? platform.WriteRunValue(name, full_path) : platform.DeleteRunValue(name);
}

}  // namespace zephlet
