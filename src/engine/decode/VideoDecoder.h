#pragma once
// The one place that talks to FFmpeg. A decoder opens a file and decodes it
// on its own worker thread into a queue of frames and sound chunks, a few
// frames ahead; the main thread takes them from the queue and never waits for
// the worker. Looping decoders start the file again at its end, numbering
// each pass. Bad files are reported through error(), naming the file.
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/decode/VideoFrame.h"

namespace Engine::Decode {

// Turns FFmpeg's own log off, once: its faults reach callers as errors.
void QuietLibraryLog();

class VideoDecoder {
 public:
  // Frames decoded ahead of the main thread at most.
  static constexpr std::size_t kFramesAhead = 6;

  // Starts opening `path` on the worker; `withAudio` decodes the first sound
  // track. With `planes`, pictures that are 4:2:0 come as the decoder's planes,
  // not converted (the caller converts them where it shows them).
  VideoDecoder(std::string path, bool withAudio, bool looping, bool planes = false);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  void SetLooping(bool looping);

  // Once the file is open and its streams known.
  std::optional<VideoInfo> info() const;
  // Non-empty once the file failed to open or decode.
  std::string error() const;

  // The first queued frame's stamp (its picture left empty), if any.
  std::optional<VideoFrame> PeekFrame() const;
  // Takes the first queued frame; false when none is queued.
  bool TakeFrame(VideoFrame& out);
  // Hands a taken frame's memory back for the next pictures.
  void Recycle(VideoFrame&& frame);
  // The first queued chunk's stamp, if any.
  std::optional<AudioChunk> PeekAudio() const;
  bool TakeAudio(AudioChunk& out);

  // What the worker and the main thread share, behind the queue's lock.
  struct Shared;

 private:
  std::unique_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace Engine::Decode
