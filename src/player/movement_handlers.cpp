// The movement worker's place in start-up and shutdown.
#include "player/form.h"

namespace zephlet {

void TFrmMain::CreateMoveWorker() {
  MoveWorker.CreateWorker();
}

void TFrmMain::StartMoving() {
  const TPlayerSettings& s = PlayerSettings;
  MoveSettings settings;
  settings.Mode = s.Mode;
  settings.Speed = s.Speed;
  settings.Am = s.Am;
  settings.Radius = s.Radius;
  settings.FullScreen = s.FullScreen;
  settings.Bound = s.Bound;
  settings.TrackMouse = s.TrackMouse;
  settings.Clockwise = s.Clockwise;
  settings.MoveDir = s.MoveDir;
  settings.StartPosition = s.StartPosition;
  MoveWorker.StartMoving(settings);
}

// The window outlives the worker: the form's other members go after this.
void TFrmMain::ReleaseMoveWorker() {
  MoveWorker.Release();
}

}  // namespace zephlet
