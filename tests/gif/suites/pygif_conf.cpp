/*
 * Parses the pygif suite's plain-text files: a TESTS list of case names and one INI-style .conf
 * per case. ReadIni turns a .conf into a section-to-key-to-value map. ReadPygifCase takes the
 * screen size, loop count and comma-separated frame list from its [config] section, then looks up
 * each listed frame's own section for a delay. PygifCaseNames keeps each non-blank trimmed line of
 * TESTS.
 */
#include "gif/suites/pygif_conf.h"

#include <fstream>
#include <map>
#include <sstream>

namespace zephlet::suites {
namespace {

// Strips spaces, tabs and carriage returns from both ends, e.g. " a b\r" gives "a b"; an all-blank
// line gives an empty string.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// section -> key -> value; comment lines start with '#'.
using Ini = std::map<std::string, std::map<std::string, std::string>>;

// A file that cannot be opened leaves the stream failed, so the loop never runs and the map is
// empty. Keys before any header go under the empty section name, and a repeated key keeps its last
// value.
Ini ReadIni(const std::filesystem::path& path) {
  Ini ini;
  std::ifstream file(path);
  std::string line;
  std::string section;
  while (std::getline(file, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const auto equals = line.find('=');
    // Lines without '=' are ignored; only the first '=' splits, so a value may itself contain '='.
    if (equals == std::string::npos) continue;
    ini[section][Trim(line.substr(0, equals))] = Trim(line.substr(equals + 1));
  }
  return ini;
}

}  // namespace

PygifCase ReadPygifCase(const std::filesystem::path& dir, const std::string& name) {
  const Ini ini = ReadIni(dir / (name + ".conf"));
  PygifCase out;
  out.name = name;
  const auto config = ini.find("config");
  // With no [config] section, which includes a missing .conf, only the name is set and input stays
  // empty.
  if (config == ini.end()) return out;
  const auto value = [&](const std::string& key) {
    const auto found = config->second.find(key);
    return found == config->second.end() ? std::string() : found->second;
  };
  out.input = value("input");
  // An absent key gives an empty string here, and std::stoi throws std::invalid_argument on it.
  out.width = std::stoi(value("width"));
  out.height = std::stoi(value("height"));
  out.loop_count = value("loop-count");
  std::stringstream frames(value("frames"));
  std::string frame;
  // "frames = a, b" reads sections a and b in that order; a frame whose section or delay key is
  // missing records -1.
  while (std::getline(frames, frame, ',')) {
    frame = Trim(frame);
    if (frame.empty()) continue;
    const auto section = ini.find(frame);
    int delay = -1;
    if (section != ini.end() && section->second.count("delay")) {
      delay = std::stoi(section->second.at("delay"));
    }
    out.delays.push_back(delay);
  }
  return out;
}

std::vector<std::string> PygifCaseNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::ifstream file(dir / "TESTS");
  std::string line;
  while (std::getline(file, line)) {
    line = Trim(line);
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

}  // namespace zephlet::suites
