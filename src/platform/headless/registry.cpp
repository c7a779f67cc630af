// The registry's Run key of the current user, kept as a map of values.
#include "platform/headless/headless_platform.h"

namespace zephlet::headless {

bool HeadlessPlatform::ReadRunValue(const std::string& name, RunValue& value) {
  if (registry_fails) return false;
  const auto found = run_key.find(name);
  value = found == run_key.end() ? RunValue{} : found->second;
  return true;
}

bool HeadlessPlatform::WriteRunValue(const std::string& name, const std::string& text) {
  if (registry_fails) return false;
  run_key[name] = RunValue{true, true, text};
  return true;
}

bool HeadlessPlatform::DeleteRunValue(const std::string& name) {
  if (registry_fails) return false;
  return run_key.erase(name) != 0;
}

}  // namespace zephlet::headless
