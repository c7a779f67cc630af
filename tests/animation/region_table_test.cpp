// The region table: loading entries from the block and applying them to the window.
#include "animation/region_table.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/region_data.h"
#include "platform/headless/headless_platform.h"

namespace zephlet {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

TEST(RegionTable, EntriesTakeTheirBytesInTurnAndNeverMore) {
  TRegionTable table;
  for (int32_t size : {3, 0, -4, 2, 1000}) table.AddEntry(size);
  table.LoadRegionBlock(Text("abcdefgh"));
  std::vector<Bytes> data;
  for (const RegionEntry& entry : table.Entries()) data.push_back(entry.Data);
  EXPECT_EQ(data, (std::vector<Bytes>{Text("abc"), {}, {}, Text("de"), Text("fgh")}));
}

class ApplyFrameRegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Headless().Reset();
    headless::Headless().CreateFormWindow({});
  }
  void TearDown() override { headless::Headless().DestroyFormWindow(); }
  const headless::FormWindowState& Form() { return headless::Headless().form; }
  PlatformCharacterWindow window_{headless::Headless()};
};

TEST_F(ApplyFrameRegionTest, KeepsTheShapeForMissingEmptyAndRejectedEntries) {
  const Bytes square = graphics::MakeRegionData({{0, 0, 2, 2}});
  Bytes cut = graphics::MakeRegionData({{0, 0, 9, 9}, {1, 1, 2, 2}});
  TRegionTable table;
  table.AddEntry(static_cast<int32_t>(square.size()));
  table.AddEntry(0);
  table.AddEntry(static_cast<int32_t>(cut.size()));
  cut.resize(cut.size() - 8);  // the block ends inside the entry
  Bytes block = square;
  block.insert(block.end(), cut.begin(), cut.end());
  table.LoadRegionBlock(block);

  EXPECT_TRUE(table.ApplyFrameRegion(0, window_));
  EXPECT_EQ(Form().region, (std::vector<graphics::Rect>{{0, 0, 2, 2}}));
  EXPECT_FALSE(table.ApplyFrameRegion(1, window_)) << "size 0";
  EXPECT_TRUE(table.ApplyFrameRegion(2, window_)) << "a positive size, though rejected";
  EXPECT_FALSE(table.ApplyFrameRegion(3, window_)) << "no entry";
  EXPECT_FALSE(table.ApplyFrameRegion(-1, window_));
  EXPECT_EQ(Form().region, (std::vector<graphics::Rect>{{0, 0, 2, 2}}));
  EXPECT_EQ(Form().regions_set, 1);
}

TEST_F(ApplyFrameRegionTest, EachEntryIsMadeOnceAndFreedWithTheTable) {
  const Bytes square = graphics::MakeRegionData({{0, 0, 2, 2}});
  const Bytes bar = graphics::MakeRegionData({{0, 0, 4, 1}});
  const Bytes damaged = Text("not a region");
  headless::HeadlessPlatform& platform = headless::Headless();
  {
    TRegionTable table;
    // Entries 0 and 2 hold the same bytes; entry 3 is rejected by the window.
    Bytes block;
    for (const Bytes* entry : {&square, &bar, &square, &damaged}) {
      table.AddEntry(static_cast<int32_t>(entry->size()));
      block.insert(block.end(), entry->begin(), entry->end());
    }
    table.LoadRegionBlock(block);
    for (int round = 0; round < 3; ++round) {
      for (int32_t n = 0; n < 4; ++n) EXPECT_TRUE(table.ApplyFrameRegion(n, window_));
    }
    EXPECT_EQ(platform.RegionsMade(), 3) << "square, bar and the damaged entry, once each";
    EXPECT_EQ(platform.RegionsKept(), 2u);
    // The damaged entry keeps entry 2's shape, which entry 0 then has already: after the
    // first round only bar and square change places.
    EXPECT_EQ(Form().region, (std::vector<graphics::Rect>{{0, 0, 2, 2}}));
    EXPECT_EQ(Form().regions_set, 3 + 2 + 2);

    table.Clear();
    EXPECT_EQ(platform.RegionsKept(), 0u);
    EXPECT_EQ(Form().region, (std::vector<graphics::Rect>{{0, 0, 2, 2}})) << "the window keeps it";
    table.AddEntry(static_cast<int32_t>(bar.size()));
    table.LoadRegionBlock(bar);
    EXPECT_TRUE(table.ApplyFrameRegion(0, window_));
    EXPECT_EQ(Form().region, (std::vector<graphics::Rect>{{0, 0, 4, 1}}));
    EXPECT_EQ(platform.RegionsKept(), 1u);
  }
  EXPECT_EQ(platform.RegionsKept(), 0u) << "freed when the table goes";
}

// The window gets a frame's region cut to itself, as banded boxes; a region of more boxes
// than the budget is not built, like data the window rejects: the frame keeps the shape
// before it.
TEST_F(ApplyFrameRegionTest, CutsToTheWindowAndKeepsTheShapeForARegionOverTheBudget) {
  headless::Headless().SetFormBounds({0, 0, 600, 600});
  std::vector<graphics::Rect> bars;  // 300 + 300 x 300 boxes on 600 x 600
  for (int32_t i = 0; i < 300; ++i) {
    bars.push_back({2 * i, 0, 2 * i + 1, 32000});
    bars.push_back({0, 2 * i, 32000, 2 * i + 1});
  }
  const Bytes square = graphics::MakeRegionData({{-5, 590, 10, 700}, {5, 590, 20, 700}});
  const Bytes grid = graphics::MakeRegionData(bars);
  TRegionTable table;
  table.AddEntry(static_cast<int32_t>(square.size()));
  table.AddEntry(static_cast<int32_t>(grid.size()));
  Bytes block = square;
  block.insert(block.end(), grid.begin(), grid.end());
  table.LoadRegionBlock(block);

  EXPECT_TRUE(table.ApplyFrameRegion(0, window_));
  EXPECT_EQ(Form().region, (std::vector<graphics::Rect>{{0, 590, 20, 600}}));
  EXPECT_TRUE(table.ApplyFrameRegion(1, window_)) << "a positive size, though over the budget";
  EXPECT_EQ(Form().region, (std::vector<graphics::Rect>{{0, 590, 20, 600}}));
  EXPECT_EQ(Form().regions_set, 1);
}

}  // namespace
}  // namespace zephlet
