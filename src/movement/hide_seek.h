// THideSeek ("Hide-and-Seek"): the character peeks in from a screen edge one pixel a
// step until its far side touches that edge, turns at once, withdraws at half the
// interval, and on the next step shows up beyond an edge drawn at random (possibly the
// same one) at a random place along it. The first appearance is from the left edge.
#pragma once

#include <cstdint>

#include "movement/move_zephlet.h"

namespace zephlet {

class THideSeek final : public TMoveZephlet {
 public:
  // Puts the window just out of sight beyond the left edge, at a random height.
  explicit THideSeek(MoveGeometry& geometry);
  // Stops the thread while this object's MoveStep can still be called.
  ~THideSeek() override { Shutdown(); }

  // The configured Interval, copied when the worker starts; restored after each retreat.
  int32_t BaseInterval = 0;
  // The edge in use: 0 left, 1 right, 2 top, 3 bottom.
  int32_t Side = 0;
  // Whether the next step chooses a new edge.
  bool PickSide = false;
  // Whether the window is moving back out of the screen.
  bool Retreating = false;
  // The window's left and top edges as the step computes them.
  int32_t PosX = 0;
  int32_t PosY = 0;
  // H and W, read at the start of each step.
  int32_t WinHeight = 0;
  int32_t WinWidth = 0;

  // What the worker does before its first sleep: BaseInterval := Interval.
  void RunPrologue();
  void MoveStep() override;

 protected:
  bool MakesSteps() const override { return true; }
  void Run() override;

 private:
  // Moves PosX or PosY one pixel in (or out) by Side and Retreating and turns at the
  // ends: halves Interval when fully in, restores it and asks for a new edge when out.
  void MovePixel(int32_t sw, int32_t sh);
};

}  // namespace zephlet
