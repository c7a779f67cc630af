// The settings of section [Move] that choose and configure the movement worker.
#pragma once

#include <cstdint>
#include <string>

namespace zephlet {

struct MoveSettings {
  std::string Mode = "None";
  int32_t Speed = 500;
  int32_t Am = 20;
  int32_t Radius = 100;
  bool FullScreen = false;
  bool Bound = false;
  bool TrackMouse = false;
  bool Clockwise = true;
  std::string MoveDir;
  std::string StartPosition = "TaskBar";
};

// The modes in the order of their index; "None" is the last.
inline constexpr const char* kMoveModes[] = {"Hor",        "Vert",          "Snowfall", "RndAppear",
                                             "PingPong",   "Gravity",       "Circle",   "Shake",
                                             "TrackMouse", "Hide-and-Seek", "None"};
inline constexpr int kNoneMode = 10;

// The worker's Interval for `Speed` in the mode at `mode_index`: the speed itself, but
// remapped for "RndAppear" (3) and "Hide-and-Seek" (9) where the table has the value.
int32_t MoveInterval(int mode_index, int32_t speed);

}  // namespace zephlet
