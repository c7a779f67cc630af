// The music devices' numbers, modes and completion notices, over streams that only
// write down what they are asked to do.
#include "platform/gtk/media_devices.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zephlet::gtk {
namespace {

using Calls = std::vector<std::string>;

// A stream that only records each call by name; its destruction is recorded as "release".
class RecordingStream final : public MusicStream {
 public:
  explicit RecordingStream(Calls& calls) : calls_(calls) {}
  ~RecordingStream() override { calls_.push_back("release"); }
  void Play() override { calls_.push_back("play"); }
  void Pause() override { calls_.push_back("pause"); }
  void Rewind() override { calls_.push_back("rewind"); }

 private:
  Calls& calls_;
};

class MediaDevicesTest : public ::testing::Test {
 protected:
  // The devices hand work to this function instead of running it, and the test queues that work. A
  // notice therefore appears only when RunPosted runs the queue.
  MediaDevicesTest() : devices_([this](std::function<void()> work) { posted_.push_back(work); }) {}

  // Add takes ownership of the stream and returns the device's number.
  std::uint32_t Open() { return devices_.Add(std::make_unique<RecordingStream>(calls_)); }
  // A notice callback that records the code it is given.
  MediaDevices::Notice Record() {
    return [this](unsigned notice) { notices_.push_back(notice); };
  }
  // Runs what was posted, as the main loop does after the call returned.
  void RunPosted() {
    // Each item is taken off the queue before it runs, so work that posts more work is run in the
    // same call.
    while (!posted_.empty()) {
      const std::function<void()> work = posted_.front();
      posted_.pop_front();
      work();
    }
  }
  // Mode gives 0 on success and writes the mode through its second argument.
  std::uint32_t ModeOf(std::uint32_t device) {
    std::uint32_t mode = 0;
    EXPECT_EQ(devices_.Mode(device, mode), 0u);
    return mode;
  }

  Calls calls_;
  std::deque<std::function<void()>> posted_;
  std::vector<unsigned> notices_;
  // Declared last, so the devices are built after the members their callbacks write to and
  // destroyed before them; a stream released in teardown still records into a live calls_.
  MediaDevices devices_;
};

TEST_F(MediaDevicesTest, AnOpenedDeviceStandsStillUntilPlayed) {
  const std::uint32_t device = Open();
  EXPECT_NE(device, 0u);
  EXPECT_EQ(ModeOf(device), mci::kModeStop);
  EXPECT_TRUE(calls_.empty());
}

// An end switches the device to stop at once and posts a successful notice. Playing again at the
// end makes no stream call and succeeds at once. After SeekToStart, Play rewinds the stream and
// then plays it.
TEST_F(MediaDevicesTest, TheEndIsNoticedLaterAndARewoundPlayStartsOver) {
  const std::uint32_t device = Open();
  ASSERT_EQ(devices_.Play(device, Record()), 0u);
  EXPECT_EQ(ModeOf(device), mci::kModePlay);
  devices_.Ended(device);
  EXPECT_TRUE(notices_.empty()) << "a notice never runs inside the call that causes it";
  EXPECT_EQ(ModeOf(device), mci::kModeStop);
  RunPosted();
  EXPECT_EQ(notices_, (std::vector<unsigned>{mci::kNotifySuccessful}));

  // Played at its end, without a rewind, it is over at once.
  devices_.Play(device, Record());
  RunPosted();
  EXPECT_EQ(notices_, (std::vector<unsigned>{mci::kNotifySuccessful, mci::kNotifySuccessful}));
  EXPECT_EQ(calls_, (Calls{"play"}));
  EXPECT_EQ(ModeOf(device), mci::kModeStop);

  ASSERT_EQ(devices_.SeekToStart(device), 0u);
  ASSERT_EQ(devices_.Play(device, Record()), 0u);
  EXPECT_EQ(calls_, (Calls{"play", "rewind", "play"}));
  EXPECT_EQ(ModeOf(device), mci::kModePlay);
}

// Two stops give one aborted notice and one pause. Because the place is kept, the next Play calls
// play with no rewind.
TEST_F(MediaDevicesTest, StopAbortsThePlayOnceAndKeepsThePlace) {
  const std::uint32_t device = Open();
  devices_.Play(device, Record());
  ASSERT_EQ(devices_.Stop(device), 0u);
  ASSERT_EQ(devices_.Stop(device), 0u);
  RunPosted();
  EXPECT_EQ(notices_, (std::vector<unsigned>{mci::kNotifyAborted}));
  EXPECT_EQ(calls_, (Calls{"play", "pause"}));
  EXPECT_EQ(ModeOf(device), mci::kModeStop);
  // Played again, it goes on from where it stood.
  devices_.Play(device, Record());
  EXPECT_EQ(calls_.back(), "play");
}

// A second Play while playing supersedes the first notice and makes no second stream call. The
// following end goes to the second Play's notice.
TEST_F(MediaDevicesTest, ASecondPlaySupersedesTheFirstsNotice) {
  const std::uint32_t device = Open();
  devices_.Play(device, Record());
  devices_.Play(device, Record());
  RunPosted();
  EXPECT_EQ(notices_, (std::vector<unsigned>{mci::kNotifySuperseded}));
  EXPECT_EQ(calls_, (Calls{"play"})) << "the music plays on";
  devices_.Ended(device);
  RunPosted();
  EXPECT_EQ(notices_, (std::vector<unsigned>{mci::kNotifySuperseded, mci::kNotifySuccessful}));
}

// A seek while playing pauses the stream, rewinds it and aborts the pending notice.
TEST_F(MediaDevicesTest, RewindWhilePlayingAbortsThePlay) {
  const std::uint32_t device = Open();
  devices_.Play(device, Record());
  ASSERT_EQ(devices_.SeekToStart(device), 0u);
  RunPosted();
  EXPECT_EQ(notices_, (std::vector<unsigned>{mci::kNotifyAborted}));
  EXPECT_EQ(calls_, (Calls{"play", "pause", "rewind"}));
  EXPECT_EQ(ModeOf(device), mci::kModeStop);
}

// A failure pauses the stream, stops the device and posts a failure notice.
TEST_F(MediaDevicesTest, AFailureWhilePlayingIsNoticedAsFailed) {
  const std::uint32_t device = Open();
  devices_.Play(device, Record());
  calls_.clear();
  devices_.Failed(device);
  RunPosted();
  EXPECT_EQ(notices_, (std::vector<unsigned>{mci::kNotifyFailure}));
  EXPECT_EQ(ModeOf(device), mci::kModeStop);
  EXPECT_EQ(calls_, (Calls{"pause"})) << "the failed stream stands still";
}

// After a stop, a later end or failure posts nothing and does not mark the device as at its end,
// so Play calls play again.
TEST_F(MediaDevicesTest, AnEndThatComesAfterAStopIsIgnored) {
  const std::uint32_t device = Open();
  devices_.Play(device, Record());
  devices_.Stop(device);
  devices_.Ended(device);
  devices_.Failed(device);
  RunPosted();
  EXPECT_EQ(notices_, (std::vector<unsigned>{mci::kNotifyAborted}));
  // Not at its end: played again, the stream goes on.
  devices_.Play(device, Record());
  EXPECT_EQ(calls_.back(), "play");
}

// Close releases the stream during the call, while the aborted notice waits in the queue. The
// number is refused afterwards and is not given to the next device.
TEST_F(MediaDevicesTest, CloseAbortsReleasesAndForgetsTheNumber) {
  const std::uint32_t device = Open();
  devices_.Play(device, Record());
  ASSERT_EQ(devices_.Close(device), 0u);
  EXPECT_EQ(calls_.back(), "release");
  RunPosted();
  EXPECT_EQ(notices_, (std::vector<unsigned>{mci::kNotifyAborted}));
  std::uint32_t mode = 0;
  EXPECT_EQ(devices_.Mode(device, mode), media_error::kInvalidDeviceId);
  EXPECT_EQ(devices_.Close(device), media_error::kInvalidDeviceId);
  EXPECT_NE(Open(), device) << "a number is not given again";
}

// Numbers 0, 1 and 99 were never opened: every call returns kInvalidDeviceId, and Ended on them
// posts nothing.
TEST_F(MediaDevicesTest, EveryCallRefusesANumberThatIsNotOpen) {
  for (const std::uint32_t device : {0u, 1u, 99u}) {
    std::uint32_t mode = 0;
    EXPECT_EQ(devices_.Play(device, Record()), media_error::kInvalidDeviceId);
    EXPECT_EQ(devices_.SeekToStart(device), media_error::kInvalidDeviceId);
    EXPECT_EQ(devices_.Stop(device), media_error::kInvalidDeviceId);
    EXPECT_EQ(devices_.Close(device), media_error::kInvalidDeviceId);
    EXPECT_EQ(devices_.Mode(device, mode), media_error::kInvalidDeviceId);
    devices_.Ended(device);
  }
  RunPosted();
  EXPECT_TRUE(notices_.empty());
}

// Unknown codes are described by their number alone.
TEST(MediaErrorDescriptionTest, KnownNumbersHaveTheirTextOthersTheirNumber) {
  EXPECT_EQ(MediaErrorDescription(media_error::kExtensionNotFound),
            "The specified extension has no device type associated with it.");
  EXPECT_EQ(MediaErrorDescription(1234), "Media control error 1234.");
}

}  // namespace
}  // namespace zephlet::gtk
