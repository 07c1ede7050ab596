#pragma once
// A recorded run of input: events at frame numbers (Time.frameCount), each
// handed to the input at the start of its frame, in file order within a
// frame. The format is in docs/formats.md ("Input replays").
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"

namespace Engine {

class InputReplay : public InputSource {
 public:
  struct Event {
    long frame = 1;
    InputEvent event;
  };

  // The replay's text checked in full; throws InputReplayError naming
  // `sourceName` and the entry at fault. Frames come out in order.
  static std::vector<Event> Parse(std::string_view text, const std::string& sourceName);
  // Parse of a file's text; an unreadable file is an InputReplayError too.
  static std::unique_ptr<InputReplay> Load(const std::string& path);

  explicit InputReplay(std::vector<Event> events);

  // Every event not yet handed on whose frame is `frame` or earlier.
  void Read(long frame, std::vector<InputEvent>& events) override;
  std::size_t remaining() const { return events_.size() - next_; }

 private:
  std::vector<Event> events_;
  std::size_t next_ = 0;
};

}  // namespace Engine
