// zephlet-thumbnailer -s SIZE INPUT OUTPUT.png: writes the thumbnail of the character in
// INPUT (a character file, or a Windows or Linux player file) as a PNG, for the desktop's
// file managers. Nothing of INPUT is run, and no display is needed.
// Exit status: 0 written, 1 INPUT holds no character that can be shown (nothing is
// written), 2 wrong arguments.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "character_thumbnail.h"
#include "png_image.h"
#include "zephlet_version.h"

namespace {

constexpr const char* kUsage =
    "usage: zephlet-thumbnailer -s SIZE INPUT OUTPUT.png\n"
    "       zephlet-thumbnailer --version\n"
    "Writes the first frame of the character in INPUT, scaled down to fit SIZE x SIZE\n"
    "pixels, as a PNG that is transparent around the character.\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// A size of 1 to 4096 pixels, else 0.
int ParseSize(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const int size = std::atoi(text.c_str());
  return size <= 4096 ? size : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::puts("zephlet-thumbnailer " ZEPHLET_VERSION);
    return 0;
  }
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args.size() != 4 || args[0] != "-s") return Usage();
  const int size = ParseSize(args[1]);
  if (size == 0) return Usage();
  try {
    using namespace zephlet::thumbnail;
    const RgbaImage frame = FirstComposedFrame(*ReadCharacterImage(args[2]));
    const std::vector<uint8_t> png = EncodePng(ScaleToFit(frame, size));
    std::ofstream out(args[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + args[3]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zephlet-thumbnailer: %s\n", error.what());
    return 1;
  }
  return 0;
}
