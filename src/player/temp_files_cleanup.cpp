// The temporary files deleted on their own, for an end of the program that leaves
// no time for the close handler: the display is gone, so the image, the music and
// the window are left to the system.
#include <cstdio>
#include <filesystem>
#include <string>

#include "player/form.h"

namespace zephlet {

void TFrmMain::DeleteTempFiles() {
  // By name only: nothing here may wait for another thread or reach the display.
  for (std::string* name : {&SettingsFileName, &GifFileName, &MusicFileName}) {
    // A name that is not a full path was never made in the temporary folder.
    if (name->empty() || !std::filesystem::path(*name).is_absolute()) continue;
    std::remove(name->c_str());
    name->clear();
  }
}

}  // namespace zephlet
