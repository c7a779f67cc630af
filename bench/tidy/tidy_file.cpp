// tidy-file GIF: loads the GIF and runs the player's clean-up on it, for measuring a whole
// run (`/usr/bin/time -v`). Prints the frame and block counts before and after.
#include <cstdio>
#include <exception>

#include "gif/gif_image.h"
#include "gif/tidy_frames.h"

namespace {

long long BlockCount(const zephlet::TGIFImage& image) {
  long long blocks = 0;
  for (int i = 0; i < image.Frames().Count(); ++i) {
    blocks += image.Frames().SubImage(i).ExtensionBlocks.Count();
  }
  return blocks;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tidy-file GIF\n");
    return 2;
  }
  try {
    zephlet::TGIFImage image;
    image.ReadLimits.budget = int64_t{1} << 40;  // the clean-up of files the player refuses
    image.LoadFromFile(argv[1]);
    std::printf("before: %d frames, %lld blocks\n", image.Frames().Count(), BlockCount(image));
    image.TidyFrames(zephlet::CleanUpOption, 0, 0, 0);
    std::printf("after: %d frames, %lld blocks\n", image.Frames().Count(), BlockCount(image));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tidy-file: %s\n", e.what());
    return 1;
  }
  return 0;
}
