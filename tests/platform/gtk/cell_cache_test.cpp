// The surfaces kept for the cells shown: found again by their exact pixels, and the
// ones shown longest ago let go once the budget is passed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gtk/cell_cache.h"

namespace zephlet::gtk {
namespace {

// A stand-in surface that counts the ones alive.
struct Surface {
  Surface() = default;
  Surface(int number, std::shared_ptr<int> counter) : id(number), alive(std::move(counter)) {
    ++*alive;
  }
  Surface(Surface&& other) noexcept : id(other.id), alive(std::move(other.alive)) {}
  Surface& operator=(Surface&&) = delete;
  ~Surface() {
    if (alive) --*alive;
  }
  int id = 0;
  std::shared_ptr<int> alive;
};

using Pixels = std::vector<std::uint32_t>;

TEST(CellCache, FindsASurfaceByItsExactPixelsAndSize) {
  auto alive = std::make_shared<int>(0);
  CellCache<Surface> cache(1 << 20);
  const Pixels frame = {1, 2, 3, 4, 5, 6};
  cache.Add(3, 2, frame, Surface(1, alive));
  ASSERT_NE(cache.Find(3, 2, frame), nullptr);
  EXPECT_EQ(cache.Find(3, 2, frame)->id, 1);

  Pixels changed = frame;
  changed[5] = 7;  // the picture's bytes changed under the same frame
  EXPECT_EQ(cache.Find(3, 2, changed), nullptr);
  EXPECT_EQ(cache.Find(2, 3, frame), nullptr);  // same pixels, another size
  EXPECT_EQ(cache.Find(3, 2, Pixels(frame.begin(), frame.end() - 1)), nullptr);

  cache.Clear();
  EXPECT_EQ(*alive, 0);
  EXPECT_EQ(cache.Find(3, 2, frame), nullptr);
}

TEST(CellCache, TwoCellsOfOneHashAreTwoCells) {
  auto alive = std::make_shared<int>(0);
  CellCache<Surface> cache(1 << 20);
  const Pixels first = {0x1e0fc00f, 0}, second = {0x870fc00e, 0x9d00024f};
  ASSERT_EQ(HashCellPixels(first), HashCellPixels(second));
  cache.Add(2, 1, first, Surface(1, alive));
  EXPECT_EQ(cache.Find(2, 1, second), nullptr) << "found by the hash alone";
  cache.Add(2, 1, second, Surface(2, alive));
  EXPECT_EQ(cache.Find(2, 1, first)->id, 1);
  EXPECT_EQ(cache.Find(2, 1, second)->id, 2);
}

TEST(CellCache, ClearForgetsThePixelsKept) {
  auto alive = std::make_shared<int>(0);
  // Room for two cells of four pixels.
  CellCache<Surface> cache(2 * 4 * sizeof(std::uint32_t));
  cache.Add(2, 2, Pixels(4, 1), Surface(1, alive));
  cache.Add(2, 2, Pixels(4, 2), Surface(2, alive));
  cache.Clear();
  EXPECT_EQ(cache.Bytes(), 0u);
  // After the clear the budget holds two cells again: neither goes.
  cache.Add(2, 2, Pixels(4, 3), Surface(3, alive));
  cache.Add(2, 2, Pixels(4, 4), Surface(4, alive));
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_NE(cache.Find(2, 2, Pixels(4, 3)), nullptr);
}

TEST(CellCache, LetsGoOfTheCellsShownLongestAgoOnceOverBudget) {
  auto alive = std::make_shared<int>(0);
  // Room for three cells of four pixels.
  CellCache<Surface> cache(3 * 4 * sizeof(std::uint32_t));
  const Pixels a(4, 0xA), b(4, 0xB), c(4, 0xC), d(4, 0xD);
  cache.Add(2, 2, a, Surface(1, alive));
  cache.Add(2, 2, b, Surface(2, alive));
  cache.Add(2, 2, c, Surface(3, alive));
  ASSERT_NE(cache.Find(2, 2, a), nullptr);  // a shown again: b is now the oldest
  cache.Add(2, 2, d, Surface(4, alive));
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_EQ(*alive, 3);
  EXPECT_EQ(cache.Find(2, 2, b), nullptr);
  for (const Pixels* kept : {&a, &c, &d}) EXPECT_NE(cache.Find(2, 2, *kept), nullptr);
  EXPECT_LE(cache.Bytes(), 3 * 4 * sizeof(std::uint32_t));
}

TEST(CellCache, ACellLargerThanTheBudgetIsStillKeptAlone) {
  auto alive = std::make_shared<int>(0);
  CellCache<Surface> cache(8);
  cache.Add(1, 1, Pixels{1}, Surface(1, alive));
  const Surface& big = cache.Add(4, 4, Pixels(16, 2), Surface(2, alive));
  EXPECT_EQ(big.id, 2);
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(*alive, 1);
  EXPECT_NE(cache.Find(4, 4, Pixels(16, 2)), nullptr);
}

}  // namespace
}  // namespace zephlet::gtk
