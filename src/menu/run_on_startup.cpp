#include "menu/run_on_startup.h"

#include "platform/command_line.h"

namespace zephlet {

std::string RunValueName(const std::string& file_name) {
  return "zep" + file_name;
}

bool IsRunOnStartup(Platform& platform, const std::string& file_name,
                    const std::string& full_path) {
  RunValue value;
  if (!platform.ReadRunValue(RunValueName(file_name), value)) return false;
  // The value is written as the command that plays the file; players before wrote the
  // bare or quoted path of their own file, which still counts. A desktop that keeps the
  // value in its own form answers the played file's path.
  return value.exists && value.is_text &&
         (value.text == PlayCommandLine(platform.ProgramPath(), full_path) ||
          value.text == QuotedPath(full_path) || value.text == full_path);
}

bool SetRunOnStartup(Platform& platform, const std::string& file_name, const std::string& full_path,
                     bool enable) {
  const std::string name = RunValueName(file_name);
  return enable ? platform.WriteRunValue(name, PlayCommandLine(platform.ProgramPath(), full_path))
                : platform.DeleteRunValue(name);
}

}  // namespace zephlet
