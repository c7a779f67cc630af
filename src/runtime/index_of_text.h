// Looking a text up in a list of texts.
#pragma once

#include <string>
#include <vector>

namespace zephlet {

// The index of `text` in `list` by exact, case-sensitive comparison, or -1.
inline int IndexOfText(const std::string& text, const std::vector<std::string>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return -1;
}

}  // namespace zephlet
