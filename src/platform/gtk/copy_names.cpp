/*
 * Names a copy by splitting the file name at its last dot, taking any copy mark off the stem and
 * adding the mark for `n`. For example, ("a (copy 2).txt", 3) gives stem "a (copy 2)", then "a",
 * then "a (copy 3).txt".
 */
#include "platform/gtk/copy_names.h"

#include <cctype>

namespace zephlet::gtk {
namespace {

// The stem without a " (copy)" or " (copy N)" at its end.
std::string WithoutCopyMark(const std::string& stem) {
  if (stem.ends_with(" (copy)")) return stem.substr(0, stem.size() - 7);
  if (!stem.ends_with(')')) return stem;
  const size_t open = stem.rfind(" (copy ");
  if (open == std::string::npos) return stem;
  const size_t digits = open + 7;
  // " (copy )" with no digits is not a copy mark, so the stem stays whole.
  if (digits + 1 == stem.size()) return stem;
  for (size_t i = digits; i + 1 < stem.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(stem[i]))) return stem;
  return stem.substr(0, open);
}

}  // namespace

std::string CopyName(const std::string& file_name, unsigned n) {
  const size_t dot = file_name.rfind('.');
  // ".bashrc" and "name." keep their dot in the stem and get no extension.
  const bool has_extension = dot != std::string::npos && dot > 0 && dot + 1 < file_name.size();
  const std::string stem = has_extension ? file_name.substr(0, dot) : file_name;
  const std::string extension = has_extension ? file_name.substr(dot) : "";
  const std::string mark = n <= 1 ? " (copy)" : " (copy " + std::to_string(n) + ")";
  return WithoutCopyMark(stem) + mark + extension;
}

}  // namespace zephlet::gtk
