// The character's movement as the form sees it: the current worker (MoveWorker), the
// stand-still flag (MoveEnabled), the choice of the worker by the mode, and the counted
// pause that the window's handlers and the stand-still switch use.
#pragma once

#include <memory>

#include "movement/move_geometry.h"
#include "movement/move_settings.h"
#include "movement/move_zephlet.h"

namespace zephlet {

class Movement {
 public:
  explicit Movement(MoveGeometry& geometry) : geometry_(geometry) {}
  ~Movement() { Release(); }
  Movement(const Movement&) = delete;
  Movement& operator=(const Movement&) = delete;

  // The base worker, paused: the first act of form creation.
  void CreateWorker();
  // Chooses the worker by `settings.Mode`, configures it and unpauses it once: the last
  // act of form creation, after the window has been placed.
  void StartMoving(const MoveSettings& settings);

  // The stand-still flag: off while the character is told to stand still.
  bool MoveEnabled = true;

  // The current worker's counted pause; nothing without a worker.
  void Pause();
  void Unpause();
  uint32_t PauseCount() const;
  bool Paused() const { return PauseCount() > 0; }
  // Holds the current worker, or lets it go on, apart from the counted pause.
  void SetHeld(bool held);
  bool Held() const;

  TMoveZephlet* Worker() const { return worker_.get(); }

  // Stops the worker's thread (serving hand-overs while it waits) and frees the workers.
  void Release();

 private:
  MoveGeometry& geometry_;
  std::unique_ptr<TMoveZephlet> worker_;
  // The base worker that StartMoving replaced: never unpaused, kept until the release.
  std::unique_ptr<TMoveZephlet> replaced_;
};

}  // namespace zephlet
