// A packed character started on the headless desktop, kept running so that a test can
// act as the user: move and press the mouse, let time pass, change the display.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gif/frame_bitmap.h"
#include "gif/painter/gif_painter.h"
#include "graphics/region_data.h"
#include "player/form.h"
#include "player/player_fixture.h"
#include "runtime/synchronize.h"
#include "support/gif_writer.h"

namespace zephlet::testing {

// The colour of entry i of the fixtures' global table.
inline graphics::Color Entry(int i) {
  uint8_t rgb[3];
  test::TestColor(i, rgb);
  return graphics::RgbColor(rgb[0], rgb[1], rgb[2]);
}

// Settings keys that give each region entry its size.
inline std::string RegionKeys(const std::vector<Bytes>& regions) {
  std::string keys = "[Rgn]\r\nRgnNum=" + std::to_string(regions.size()) + "\r\n";
  size_t all = 0;
  for (size_t n = 0; n < regions.size(); ++n) {
    keys += "Rgn" + std::to_string(n) + "=" + std::to_string(regions[n].size()) + "\r\n";
    all += regions[n].size();
  }
  return keys + "RgnAllSize=" + std::to_string(all) + "\r\n";
}

// A player file: the sound effect, the regions and the GIF as pieces, their sizes and
// `settings` as text.
inline Bytes CharacterFile(const Bytes& gif, const std::vector<Bytes>& regions,
                           const std::string& settings = "", const Bytes& sound = {}) {
  Bytes pieces = sound;
  for (const Bytes& r : regions) pieces.insert(pieces.end(), r.begin(), r.end());
  pieces.insert(pieces.end(), gif.begin(), gif.end());
  return PlayerFile(ToBytes("program"), pieces,
                    "[Gif]\r\nGifSize=" + std::to_string(gif.size()) + "\r\n" +
                        RegionKeys(regions) + settings +
                        (sound.empty() ? ""
                                       : "[Sound]\r\nOtherSnd=1\r\nPlayBegin=1\r\nSndSize=" +
                                             std::to_string(sound.size()) + "\r\n"));
}

// A still 8 x 8 character with a square region; the window shows it during start-up.
inline Bytes StillCharacter(const std::string& settings, const Bytes& sound = {}) {
  const Bytes gif =
      test::GifWriter().Header(8, 8, 4).Image(0, 0, 8, 8, Bytes(64, 1)).Trailer().Data();
  return CharacterFile(gif, {graphics::MakeRegionData({graphics::Rect{0, 0, 8, 8}})}, settings,
                       sound);
}

class ScenarioTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    SetDisplayColorDepth(32);
  }
  void TearDown() override {
    Stop();
    PlayerTest::TearDown();
  }

  // Starts the player on `file` as the program entry does, without running its loop.
  TFrmMain& Start(const Bytes& file) {
    WriteOwnFile(file);
    GetPlatform().SetApplicationTitle(kApplicationTitle);
    form_ = std::make_unique<TFrmMain>(GetPlatform());
    FrmMain = form_.get();
    GetPlatform().CreateFormWindow(form_->WindowEvents());
    form_->FormCreate();
    return *form_;
  }
  // Closes and destroys the form as the program entry does after its loop.
  void Stop() {
    if (!form_) return;
    form_->Close();
    form_->FormDestroy();
    GetPlatform().DestroyFormWindow();
    form_.reset();
    FrmMain = nullptr;
    // A stopped painter's thread ends right after it finished.
    runtime::ServeUntil([] { return RunningPainterThreads() == 0; });
  }

  // Lets virtual time pass a millisecond at a time until `done`; false (and a failure)
  // when it does not come within `limit_ms` of virtual time. The painter's thread runs on
  // its own, so each step also gives it a moment.
  bool RunUntil(const std::function<bool()>& done, uint32_t limit_ms = 60000) {
    for (uint32_t ms = 0; ms <= limit_ms; ++ms) {
      GetPlatform().Pump();
      if (done()) return true;
      GetPlatform().AdvanceTime(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ADD_FAILURE() << "condition not reached in " << limit_ms << " ms of virtual time";
    return false;
  }

  // Runs until the capture has handed the strip to the frame-strip control.
  bool RunUntilStripReady() {
    return RunUntil([this] { return form_->Animation.StripReady(); });
  }

  const headless::FormWindowState& Window() { return GetPlatform().form; }

  std::unique_ptr<TFrmMain> form_;
};

}  // namespace zephlet::testing
