// Shutdown: the window's close handler and the form's destroy handler.
#include "player/file_io.h"
#include "player/form.h"

namespace zephlet {

void TFrmMain::FormClose() {
  ReleaseCharacterGif();
  // A file that cannot be deleted stays; the steps after it are skipped.
  if (!DeleteFileIfExists(SettingsFileName)) return;
  if (!DeleteFileIfExists(GifFileName)) return;
  if (PlayerSettings.BGMusic) {
    CloseMusic();
    DeleteFileIfExists(MusicFileName);
  }
}

void TFrmMain::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  Sound.Release();
  StopAnimation();
  StopImagePainters();
  ReleaseCaptureBitmaps();
  Animation.RegionTable.Clear();
  ReleaseMoveWorker();
}

}  // namespace zephlet
