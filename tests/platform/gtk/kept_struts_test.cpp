// The bands kept window by window, and what the window events ask to read again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gtk/kept_struts.h"

namespace zephlet::gtk {
namespace {

// The screen size StrutFromProperty measures bands against.
constexpr ScreenSize kScreen = {1024, 768};
// The whole screen as left, top, right, bottom.
constexpr ScreenRect kWhole = {0, 0, 1024, 768};

// The windows of the fixture: a panel on the root, a frame holding a dock, and
// windows without bands.
constexpr WindowNumber kPanel = 10;
// kFrame holds kDock; the frame keeps no band of its own.
constexpr WindowNumber kFrame = 20;
constexpr WindowNumber kDock = 21;
// kPlain and kFramed keep no band: the cases treat kPlain as a child of the root and kFramed as a
// window inside a frame.
constexpr WindowNumber kPlain = 5;
constexpr WindowNumber kFramed = 6;

// The property's fourth number is the bottom band, so {0, 0, 0, 20} reserves 20 rows at the
// bottom; value() throws if the property is refused.
Strut Bottom(long height) {
  return StrutFromProperty(std::vector<long>{0, 0, 0, height}, kScreen).value();
}

// The first number is the left band, so {30, 0, 0, 0} reserves 30 columns.
Strut Left(long width) {
  return StrutFromProperty(std::vector<long>{width, 0, 0, 0}, kScreen).value();
}

// A book after its first reading: the panel reserves 20 rows at the bottom, the
// dock in the frame 30 columns at the left.
KeptStruts ReadBook() {
  KeptStruts book;
  // A new book's first reads ask for everything; taking them here means each case starts with
  // nothing pending.
  EXPECT_TRUE(book.TakeReads().everything);
  // The second argument is the holding window: kDock is kept under kFrame, the others under 0.
  book.Keep(kPanel, 0, Bottom(20));
  book.Keep(kFrame, 0, std::nullopt);
  book.Keep(kDock, kFrame, Left(30));
  return book;
}

// The seven window events a case can replay; kMappedOnRoot and kMappedItself are two reports of
// one mapping.
enum class Kind { kMappedOnRoot, kMappedItself, kUnmapped, kDestroyed, kToRoot, kAway, kStrut };

struct Event {
  Kind kind;
  WindowNumber window;
};

// Returns what the book's call returns, which the area cases read as whether the kept bands
// changed at once.
bool Apply(KeptStruts& book, const Event& event) {
  switch (event.kind) {
    case Kind::kMappedOnRoot:
      return book.Mapped(event.window, true);
    case Kind::kMappedItself:
      return book.Mapped(event.window, false);
    case Kind::kUnmapped:
      return book.Unmapped(event.window);
    case Kind::kDestroyed:
      return book.Destroyed(event.window);
    case Kind::kToRoot:
      return book.Reparented(event.window, true);
    case Kind::kAway:
      return book.Reparented(event.window, false);
    case Kind::kStrut:
      return book.StrutChanged(event.window);
  }
  // Only reached for a value outside the enumerators.
  return false;
}

// trees are the windows to read together with their children; windows are those to read alone.
struct ReadCase {
  const char* name;
  std::vector<Event> events;
  std::vector<WindowNumber> trees;
  std::vector<WindowNumber> windows;
};

const ReadCase kReadCases[] = {
    {"nothing happened", {}, {}, {}},
    {"a window mapped on the root, heard twice: read once, with its children",
     {{Kind::kMappedItself, kPlain}, {Kind::kMappedOnRoot, kPlain}},
     {kPlain},
     {}},
    {"the same in the other order",
     {{Kind::kMappedOnRoot, kPlain}, {Kind::kMappedItself, kPlain}},
     {kPlain},
     {}},
    {"a framed window mapped: read alone", {{Kind::kMappedItself, kFramed}}, {}, {kFramed}},
    {"mapped and unmapped again: nothing shows, nothing to read",
     {{Kind::kMappedOnRoot, kPlain}, {Kind::kUnmapped, kPlain}},
     {},
     {}},
    {"unmapped and mapped again: read",
     {{Kind::kUnmapped, kPlain}, {Kind::kMappedOnRoot, kPlain}},
     {kPlain},
     {}},
    {"a strut changed: the window alone", {{Kind::kStrut, kFramed}}, {}, {kFramed}},
    {"a strut changed on a window read with its children anyway",
     {{Kind::kMappedOnRoot, kPlain}, {Kind::kStrut, kPlain}},
     {kPlain},
     {}},
    {"destroyed before the reading: nothing to read",
     {{Kind::kMappedOnRoot, kPlain},
      {Kind::kStrut, kFramed},
      {Kind::kDestroyed, kPlain},
      {Kind::kDestroyed, kFramed}},
     {},
     {}},
    {"moved into a frame: read alone", {{Kind::kAway, kPlain}}, {}, {kPlain}},
    {"moved onto the root: read with its children", {{Kind::kToRoot, kFramed}}, {kFramed}, {}},
    {"moved onto the root, then into a frame",
     {{Kind::kToRoot, kFramed}, {Kind::kAway, kFramed}},
     {},
     {kFramed}},
    {"several windows, each once",
     {{Kind::kMappedOnRoot, 7},
      {Kind::kStrut, 9},
      {Kind::kMappedOnRoot, 8},
      {Kind::kStrut, 9},
      {Kind::kMappedOnRoot, 7}},
     {7, 8},
     {9}},
};

// Each case replays its events on a fresh book. Pending must be true exactly when a tree or a
// window is waiting. These events never ask for everything or for the client list, and taking the
// reads empties them.
TEST(KeptStruts, ReadsWhatTheEventsName) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    KeptStruts book = ReadBook();
    for (const Event& event : c.events) Apply(book, event);
    EXPECT_EQ(book.Pending(), !c.trees.empty() || !c.windows.empty());
    const KeptStruts::Reads reads = book.TakeReads();
    EXPECT_FALSE(reads.everything);
    EXPECT_FALSE(reads.client_list);
    EXPECT_EQ(reads.trees, c.trees);
    EXPECT_EQ(reads.windows, c.windows);
    // Taken: nothing waits any more.
    EXPECT_FALSE(book.Pending());
    const KeptStruts::Reads again = book.TakeReads();
    EXPECT_TRUE(again.trees.empty() && again.windows.empty());
  }
}

// Three windows each get 40000 events over 10000 rounds. Every round ends with a mapping on the
// root, so each window is still read once as a tree and never alone.
TEST(KeptStruts, AFloodOfMappingsReadsEachWindowOnce) {
  KeptStruts book = ReadBook();
  for (int i = 0; i < 10000; ++i) {
    book.Mapped(kPlain + i % 3, true);
    book.Mapped(kPlain + i % 3, false);
    book.Unmapped(kPlain + i % 3);
    book.Mapped(kPlain + i % 3, true);
  }
  const KeptStruts::Reads reads = book.TakeReads();
  EXPECT_EQ(reads.trees, (std::vector<WindowNumber>{kPlain, kPlain + 1, kPlain + 2}));
  EXPECT_TRUE(reads.windows.empty());
}

// A new book is pending before any event. Events that come before the first reading return false
// and add nothing, because that reading covers everything and the client list.
TEST(KeptStruts, TheFirstReadingReadsEverything) {
  KeptStruts book;
  EXPECT_TRUE(book.Pending());
  // Events before it ask for nothing more.
  EXPECT_FALSE(book.Mapped(kPlain, true));
  EXPECT_FALSE(book.Unmapped(kPanel));
  const KeptStruts::Reads reads = book.TakeReads();
  EXPECT_TRUE(reads.everything);
  EXPECT_TRUE(reads.client_list);
  EXPECT_TRUE(reads.trees.empty() && reads.windows.empty());
  EXPECT_FALSE(book.Pending());
}

// ReadAllAgain drops the waiting tree and every kept band, so the area is the whole screen until
// the next full reading.
TEST(KeptStruts, ReadingAllAgainDropsWhatWasKept) {
  KeptStruts book = ReadBook();
  book.Mapped(kPlain, true);
  book.ReadAllAgain();
  const KeptStruts::Reads reads = book.TakeReads();
  EXPECT_TRUE(reads.everything);
  EXPECT_TRUE(reads.trees.empty());
  EXPECT_EQ(book.KeptCount(), 0u);
  EXPECT_EQ(book.MonitorLess(kWhole, kScreen), kWhole);
}

// One replay of events on a read book, with the work area the kept bands leave afterwards.
struct AreaCase {
  const char* name;
  std::vector<Event> events;
  // Whether the last event changed the kept bands at once.
  bool changed;
  ScreenRect expected;
};

// With both bands the area loses 20 rows at the bottom, 768 - 20 = 748, and 30 columns at the
// left, giving {30, 0, 1024, 748}. Each case drops one band or neither. A change that waits for a
// reading leaves the area as it was.
const AreaCase kAreaCases[] = {
    {"both bands", {}, false, {30, 0, 1024, 748}},
    {"a window without a band unmapped: nothing changed",
     {{Kind::kUnmapped, kPlain}},
     false,
     {30, 0, 1024, 748}},
    {"a window without a band destroyed: nothing changed",
     {{Kind::kDestroyed, kPlain}},
     false,
     {30, 0, 1024, 748}},
    {"the panel unmapped", {{Kind::kUnmapped, kPanel}}, true, {30, 0, 1024, 768}},
    {"the panel destroyed", {{Kind::kDestroyed, kPanel}}, true, {30, 0, 1024, 768}},
    {"the frame unmapped: its dock no longer shows",
     {{Kind::kUnmapped, kFrame}},
     true,
     {0, 0, 1024, 748}},
    {"the dock moved elsewhere: read again before it counts",
     {{Kind::kAway, kDock}},
     true,
     {0, 0, 1024, 748}},
    {"a mapping waits for the reading", {{Kind::kMappedItself, kPlain}}, false, {30, 0, 1024, 748}},
    {"a strut change waits for the reading", {{Kind::kStrut, kPanel}}, false, {30, 0, 1024, 748}},
    {"a window moved that kept no band", {{Kind::kAway, kPlain}}, false, {30, 0, 1024, 748}},
};

TEST(KeptStruts, TheWorkAreaFromTheKeptBands) {
  for (const AreaCase& c : kAreaCases) {
    SCOPED_TRACE(c.name);
    KeptStruts book = ReadBook();
    bool changed = false;
    for (const Event& event : c.events) changed = Apply(book, event);
    EXPECT_EQ(changed, c.changed);
    // MonitorLess takes the kept bands away from the monitor's rectangle, measured against the
    // screen size.
    const ScreenRect got = book.MonitorLess(kWhole, kScreen);
    EXPECT_EQ(got, c.expected) << got.left << "," << got.top << "," << got.right << ","
                               << got.bottom;
  }
}

// Keep returns true only when the new band differs from the kept one. Growing the panel to 40 rows
// gives 768 - 40 = 728. ForgetChildren drops the dock kept under the frame and is true only the
// first time.
TEST(KeptStruts, AReadingReplacesABand) {
  KeptStruts book = ReadBook();
  // Read again unchanged; then the panel grew; then it took its strut away.
  EXPECT_FALSE(book.Keep(kPanel, 0, Bottom(20)));
  EXPECT_TRUE(book.Keep(kPanel, 0, Bottom(40)));
  EXPECT_EQ(book.MonitorLess(kWhole, kScreen), (ScreenRect{30, 0, 1024, 728}));
  EXPECT_TRUE(book.Keep(kPanel, 0, std::nullopt));
  EXPECT_FALSE(book.Keep(kPanel, 0, std::nullopt));
  EXPECT_EQ(book.MonitorLess(kWhole, kScreen), (ScreenRect{30, 0, 1024, 768}));
  // The frame read again with its children: the dock is gone from it.
  EXPECT_TRUE(book.ForgetChildren(kFrame));
  EXPECT_FALSE(book.ForgetChildren(kFrame));
  EXPECT_EQ(book.MonitorLess(kWhole, kScreen), kWhole);
  EXPECT_EQ(book.KeptCount(), 0u);
  // A window that shows without a band.
  EXPECT_FALSE(book.Keep(kPlain, 0, std::nullopt));
}

// ClientListChanged returns false because nothing changes before a reading, but it leaves the
// client list waiting. NewClients gives the numbers not in the previous list, once each: {3, 1, 2,
// 1} gives {1, 2, 3}. Each list replaces the one before, so after {} the 4 in {4} counts as new
// again.
TEST(KeptStruts, TheClientsNewInTheList) {
  KeptStruts book = ReadBook();
  EXPECT_FALSE(book.ClientListChanged());
  EXPECT_TRUE(book.Pending());
  EXPECT_TRUE(book.TakeReads().client_list);
  EXPECT_EQ(book.NewClients(std::vector<WindowNumber>{3, 1, 2, 1}),
            (std::vector<WindowNumber>{1, 2, 3}));
  EXPECT_EQ(book.NewClients(std::vector<WindowNumber>{3, 2, 4}), (std::vector<WindowNumber>{4}));
  // A destroyed client's number, given to a new one, is new.
  book.Destroyed(3);
  EXPECT_EQ(book.NewClients(std::vector<WindowNumber>{2, 3, 4}), (std::vector<WindowNumber>{3}));
  EXPECT_TRUE(book.NewClients(std::vector<WindowNumber>{}).empty());
  EXPECT_EQ(book.NewClients(std::vector<WindowNumber>{4}), (std::vector<WindowNumber>{4}));
}

}  // namespace
}  // namespace zephlet::gtk
