// The work area made from the bands that panels and bars reserve.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gtk/struts.h"

namespace zephlet::gtk {
namespace {

constexpr ScreenSize kScreen = {1024, 768};
constexpr ScreenRect kWhole = {0, 0, 1024, 768};

Strut Partial(std::vector<long> values) {
  return StrutFromProperty(values, kScreen).value();
}

struct Case {
  const char* name;
  ScreenRect monitor;
  ScreenSize screen;
  std::vector<Strut> struts;
  ScreenRect expected;
};

const Case kCases[] = {
    {"no struts: the whole monitor", kWhole, kScreen, {}, kWhole},
    {"a bar at the bottom",
     kWhole,
     kScreen,
     {Partial({0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 1023})},
     {0, 0, 1024, 748}},
    {"a panel on each edge, the widest counts",
     kWhole,
     kScreen,
     {Partial({30, 0, 24, 0, 0, 767, 0, 0, 0, 1023, 0, 0}),
      Partial({10, 40, 0, 16, 0, 767, 0, 767, 0, 0, 0, 1023})},
     {30, 24, 984, 752}},
    {"an old strut spans its whole edge",
     kWhole,
     kScreen,
     {Partial({0, 0, 0, 25})},
     {0, 0, 1024, 743}},
    // Two monitors side by side on a 2048 x 768 screen: a bar under the right one
    // only leaves the left one whole.
    {"a bar under the other monitor",
     kWhole,
     {2048, 768},
     {Partial({0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 1024, 2047})},
     kWhole},
    {"a bar under this monitor of two",
     {1024, 0, 2048, 768},
     {2048, 768},
     {Partial({0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 1024, 2047})},
     {1024, 0, 2048, 738}},
    // A taller monitor beside a short one: the screen's bottom edge is below the
    // short one, whose work area a bottom bar of the tall one does not reach.
    {"a bottom strut below a short monitor",
     {1024, 0, 2048, 600},
     {2048, 768},
     {Partial({0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 2047})},
     {1024, 0, 2048, 600}},
    {"a right panel on the left monitor's edge",
     kWhole,
     {2048, 768},
     {Partial({0, 1044, 0, 0, 0, 0, 0, 767, 0, 0, 0, 0})},
     {0, 0, 1004, 768}},
    {"a band that would leave nothing is left out",
     kWhole,
     kScreen,
     {Partial({0, 0, 400, 400})},
     {0, 400, 1024, 768}},
    {"a band as wide as the screen is left out",
     kWhole,
     kScreen,
     {Partial({2000, 0, 0, 0})},
     kWhole},
    {"negative widths reserve nothing", kWhole, kScreen, {Partial({-5, -5, -5, -5})}, kWhole},
    {"a band whose span ends before it starts reaches nothing",
     kWhole,
     kScreen,
     {Partial({0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 900, 100})},
     kWhole},
};

TEST(MonitorLessStruts, Cases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ScreenRect got = MonitorLessStruts(c.monitor, c.screen, c.struts);
    EXPECT_EQ(got, c.expected) << got.left << "," << got.top << "," << got.right << ","
                               << got.bottom;
  }
}

TEST(StrutFromProperty, TakesTwelveOrFourValues) {
  EXPECT_FALSE(StrutFromProperty(std::vector<long>{}, kScreen));
  EXPECT_FALSE(StrutFromProperty(std::vector<long>(5, 1), kScreen));
  EXPECT_FALSE(StrutFromProperty(std::vector<long>(13, 1), kScreen));
  const Strut old = StrutFromProperty(std::vector<long>{1, 2, 3, 4}, kScreen).value();
  EXPECT_EQ(old.bottom, 4);
  EXPECT_EQ(old.bottom_start_x, 0);
  EXPECT_EQ(old.bottom_end_x, 1023);
  EXPECT_EQ(old.left_end_y, 767);
}

}  // namespace
}  // namespace zephlet::gtk
