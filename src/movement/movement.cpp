/*
 * Builds the movement worker from MoveSettings. The mode text is looked up in kMoveModes: indices
 * 0 to 9 get their mover, with fields copied from the settings and an interval from MoveInterval,
 * and "None" keeps the base worker. The chosen worker is then unpaused once. Movement forwards
 * pause and hold calls to the current worker, doing nothing without one, and Release shuts the
 * worker down before freeing it.
 */
#include "movement/movement.h"

#include <string>
#include <vector>

#include "movement/circle_move.h"
#include "movement/gravity_move.h"
#include "movement/hide_seek.h"
#include "movement/hor_move.h"
#include "movement/ping_pong_move.h"
#include "movement/random_appear.h"
#include "movement/random_move.h"
#include "movement/snowfall_move.h"
#include "movement/track_mouse.h"
#include "movement/vert_move.h"
#include "runtime/index_of_text.h"

namespace zephlet {
namespace {

// "Hor" and "Vert" have the same fields, set in the same order.
template <typename Mover>
std::unique_ptr<TMoveZephlet> MakeLineMover(const MoveSettings& s, int32_t interval,
                                            MoveGeometry& geometry) {
  // A new worker starts paused and has no thread yet, so these fields are set before anything
  // reads them.
  auto mover = std::make_unique<Mover>(geometry);
  mover->SetMoveDir(s.MoveDir);
  mover->FullScreen = s.FullScreen;
  mover->StartPosition = s.StartPosition;
  mover->Interval = interval;
  mover->Bound = s.Bound;
  return mover;
}

// The mover of the mode at `index` (0 to 9), made paused, its fields set in the order
// the mode lists them.
std::unique_ptr<TMoveZephlet> MakeMover(int index, const MoveSettings& s, int32_t interval,
                                        MoveGeometry& geometry) {
  switch (index) {
    case 0:
      return MakeLineMover<THorMove>(s, interval, geometry);
    case 1:
      return MakeLineMover<TVertMove>(s, interval, geometry);
    case 2: {
      auto mover = std::make_unique<TSnowfallMove>(geometry);
      mover->Am = s.Am;
      mover->Interval = interval;
      return mover;
    }
    case 3: {
      auto mover = std::make_unique<TRandomAppear>(geometry);
      mover->Interval = interval;
      return mover;
    }
    case 4: {
      auto mover = std::make_unique<TPingPongMove>(geometry);
      mover->Interval = interval;
      mover->StepSize = 1;
      mover->FullScreen = s.FullScreen;
      return mover;
    }
    case 5: {
      auto mover = std::make_unique<TGravityMove>(geometry);
      mover->Interval = interval;
      mover->StartPosition = s.StartPosition;
      return mover;
    }
    case 6: {
      auto mover = std::make_unique<TCircleMove>(geometry);
      mover->Interval = interval;
      mover->Radius = s.Radius;
      mover->SetClockwise(s.Clockwise);
      mover->TrackMouse = s.TrackMouse;
      return mover;
    }
    case 7: {
      auto mover = std::make_unique<TRandomMove>(geometry);
      mover->Am = s.Am;
      mover->Interval = interval;
      return mover;
    }
    case 8: {
      auto mover = std::make_unique<TTrackMouse>(geometry);
      mover->Interval = interval;
      return mover;
    }
    // Index 9, "Hide-and-Seek"; StartMoving calls MakeMover only with 0 to 9.
    default: {
      auto mover = std::make_unique<THideSeek>(geometry);
      mover->Interval = interval;
      return mover;
    }
  }
}

}  // namespace

int32_t MoveInterval(int mode_index, int32_t speed) {
  struct Remap {
    int32_t speed, rnd_appear, hide_seek;
  };
  static constexpr Remap kRemaps[] = {{10, 100, 4},      {25, 250, 12},    {50, 500, 50},
                                      {100, 1000, 100},  {250, 2000, 250}, {500, 3000, 500},
                                      {1000, 5000, 1000}};
  if (mode_index != 3 && mode_index != 9) return speed;
  // Only exact table speeds are remapped. Speed 250 gives 2000 in RndAppear and 250 in
  // Hide-and-Seek; Speed 300 matches no row and stays 300.
  for (const Remap& remap : kRemaps)
    if (remap.speed == speed) return mode_index == 3 ? remap.rnd_appear : remap.hide_seek;
  return speed;
}

void Movement::CreateWorker() {
  // An existing worker is shut down first, so a second call leaves no thread running.
  Release();
  worker_ = std::make_unique<TMoveZephlet>(geometry_);
}

void Movement::StartMoving(const MoveSettings& settings) {
  if (!worker_) CreateWorker();
  MoveEnabled = true;
  // An index outside 0 to 10 takes neither branch: the base worker is unpaused with its Interval
  // unchanged, and MoveEnabled stays true.
  const int index = IndexOfText(
      settings.Mode, std::vector<std::string>(std::begin(kMoveModes), std::end(kMoveModes)));
  if (index >= 0 && index < kNoneMode) {
    // The old worker is kept in replaced_ until Release rather than destroyed here.
    replaced_ = std::move(worker_);
    worker_ = MakeMover(index, settings, MoveInterval(index, settings.Speed), geometry_);
  } else if (index == kNoneMode) {
    worker_->Interval = 50;
    MoveEnabled = false;
  }
  // The single Unpause takes a new worker's count from 1 to 0, which starts its thread.
  worker_->Unpause();
}

void Movement::Pause() {
  if (worker_) worker_->Pause();
}

void Movement::Unpause() {
  if (worker_) worker_->Unpause();
}

void Movement::SetHeld(bool held) {
  if (worker_) worker_->SetHeld(held);
}

bool Movement::Held() const {
  return worker_ && worker_->Held();
}

uint32_t Movement::PauseCount() const {
  return worker_ ? worker_->PauseCount() : 0;
}

void Movement::Release() {
  // The thread calls the worker's virtual functions, so it is stopped and joined before the object
  // is freed.
  if (worker_) worker_->Shutdown();
  worker_.reset();
  replaced_.reset();
}

}  // namespace zephlet
