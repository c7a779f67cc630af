// The movement worker's place in start-up and shutdown. The worker's thread and its
// movers are not built yet: the character stands where it was placed.
#include "player/form.h"

namespace zephlet {

void TFrmMain::CreateMoveWorker() {
  MoveWorker = Movement();
}
void TFrmMain::StartMoving() {}
void TFrmMain::ReleaseMoveWorker() {}

}  // namespace zephlet
