// The music devices as the media control calls see them: numbers, modes and the
// completion notices of plays, over streams that do the playing. A notice is never
// given inside the call that causes it: it is posted, and runs later on the main
// thread, as the system's media control interface posts its completion messages.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace zephlet::gtk {

// The interface's error numbers that these devices give.
namespace media_error {
constexpr std::uint32_t kInvalidDeviceId = 257;
constexpr std::uint32_t kCannotLoadDriver = 266;
constexpr std::uint32_t kFileNotFound = 275;
constexpr std::uint32_t kExtensionNotFound = 281;
constexpr std::uint32_t kInvalidFile = 296;
}  // namespace media_error

// The interface's text for one of its error numbers.
std::string MediaErrorDescription(std::uint32_t error);

// What plays one opened file. Each call waits until it is done.
class MusicStream {
 public:
  virtual ~MusicStream() = default;
  // Plays on from the current position.
  virtual void Play() = 0;
  // Stands still where it is.
  virtual void Pause() = 0;
  // Back to the start, standing still.
  virtual void Rewind() = 0;
};

class MediaDevices {
 public:
  using Notice = std::function<void(unsigned)>;
  // Runs a piece of work later on the main thread.
  using Post = std::function<void(std::function<void()>)>;

  explicit MediaDevices(Post post) : post_(std::move(post)) {}

  // Takes an opened stream and gives it a number (never 0), stopped at its start.
  std::uint32_t Add(std::unique_ptr<MusicStream> stream);
  // Each answers 0, or kInvalidDeviceId for a number that is not open.
  std::uint32_t Play(std::uint32_t device, Notice on_notify);
  std::uint32_t SeekToStart(std::uint32_t device);
  std::uint32_t Stop(std::uint32_t device);
  // Releases the stream; a play in progress reports itself aborted.
  std::uint32_t Close(std::uint32_t device);
  std::uint32_t Mode(std::uint32_t device, std::uint32_t& mode) const;

  // The stream played to its end, or failed while playing.
  void Ended(std::uint32_t device);
  void Failed(std::uint32_t device);

 private:
  struct Device {
    std::unique_ptr<MusicStream> stream;
    bool playing = false;
    bool at_end = false;
    Notice pending;  // the notice of the play in progress
  };
  Device* Find(std::uint32_t device);
  // Gives the pending notice, if any, the answer.
  void Answer(Device& device, unsigned notice);
  // Stops a play in progress, which reports itself aborted.
  void Interrupt(Device& device);

  Post post_;
  std::map<std::uint32_t, Device> devices_;
  std::uint32_t last_number_ = 0;
};

}  // namespace zephlet::gtk
