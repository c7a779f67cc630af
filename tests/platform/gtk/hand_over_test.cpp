// Hand-overs from other threads reach the main thread through GLib's main context, also
// while a menu or a message box runs a loop of its own inside a dispatch. No display is
// needed: only the main context runs.
#include <gtest/gtest.h>

#include <glib.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/gtk/gtk_backend.h"
#include "runtime/synchronize.h"

namespace zephlet::gtk {
namespace {

class HandOver : public testing::Test {
 protected:
  void SetUp() override {
    runtime::SetMainThread();
    EnsureHandOverSource();
  }
  void TearDown() override {
    DestroyHandOverSource();
    runtime::CloseHandOvers();
  }
};

// Iterates the main context, blocking, until `done`: the loop a modal window runs.
void RunNestedLoop(const std::function<bool()>& done) {
  while (!done()) g_main_context_iteration(nullptr, TRUE);
}

// Runs `body` from inside the dispatch of an idle source, as a menu's loop runs from
// inside the dispatch of the click that opened it.
void InsideADispatch(const std::function<void()>& body) {
  struct Call {
    const std::function<void()>* body;
    bool finished = false;
  } call{&body};
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* c = static_cast<Call*>(data);
        (*c->body)();
        c->finished = true;
        return G_SOURCE_REMOVE;
      },
      &call);
  RunNestedLoop([&call] { return call.finished; });
}

TEST_F(HandOver, ServedByTheMainLoopInsideANestedLoop) {
  std::atomic<bool> ran{false};
  std::thread::id ran_on;
  std::thread worker;
  InsideADispatch([&] {
    worker = std::thread([&] {
      EXPECT_TRUE(runtime::Synchronize([&] {
        ran_on = std::this_thread::get_id();
        ran = true;
      }));
    });
    RunNestedLoop([&] { return ran.load(); });
  });
  worker.join();
  EXPECT_EQ(ran_on, std::this_thread::get_id());
}

// A step that opens a modal loop itself (a message box) still gets the next worker's
// step served: the hand-over source runs again inside its own dispatch.
TEST_F(HandOver, ServedInsideAStepThatRunsALoop) {
  std::atomic<bool> second_ran{false};
  std::thread second;
  std::thread first([&] {
    runtime::Synchronize([&] {
      second = std::thread([&] { runtime::Synchronize([&] { second_ran = true; }); });
      RunNestedLoop([&] { return second_ran.load(); });
    });
  });
  RunNestedLoop([&] { return second_ran.load(); });
  first.join();
  second.join();
  EXPECT_TRUE(second_ran);
}

}  // namespace
}  // namespace zephlet::gtk
