#pragma once
// A component that plays a video file. The file is decoded on a worker
// thread; at the end of each frame the player takes the pictures and sound
// that are due by its clock (unscaled time × playbackSpeed, advancing while
// it plays) and never waits for the decoder: a picture that is late shows
// late. The latest picture goes into `texture`, of the video's size: with
// rendering on, a render texture that the decoder's planes are drawn into
// (see VideoPicture); without it (or for pictures that are not 4:2:0), a
// Texture2D of RGBA texels converted on the worker. In RenderTexture mode it
// is stretched into targetTexture. The first sound track plays through the
// target audio source of track 0, when one is set before Prepare.
//
// Prepare opens the file; prepareCompleted follows in a later frame, once
// the first picture is in. Play prepares first when needed. At the end of
// the file loopPointReached is raised, once per pass, and the video starts
// again if isLooping, or stops on its last picture. A file that cannot be
// played raises errorReceived with a message naming it, and is logged.
// url is a file path or a file:// URL.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/frame/FrameStep.h"
#include "engine/video/VideoAudioOutputMode.h"
#include "engine/video/VideoRenderMode.h"
#include "reflect/Handle.h"

namespace Engine::Decode {
class VideoDecoder;
struct VideoFrame;
}  // namespace Engine::Decode

namespace Engine {

class AudioSource;
class RenderTexture;
class Texture;
class Texture2D;
class VideoPicture;

class VideoPlayer : public Behaviour {
  REFLECT_CLASS(VideoPlayer, Behaviour)
 public:
  using EventHandler = std::function<void(VideoPlayer*)>;
  using ErrorEventHandler = std::function<void(VideoPlayer*, const std::string&)>;

  VideoPlayer();
  ~VideoPlayer() override;

  const std::string& url() const { return url_; }
  // A new url stops the video.
  void SetUrl(std::string url);
  bool isLooping() const { return looping_; }
  void SetLooping(bool looping);
  float playbackSpeed() const { return speed_; }
  void SetPlaybackSpeed(float speed);

  VideoRenderMode renderMode = VideoRenderMode::RenderTexture;
  RenderTexture* targetTexture() const;
  void SetTargetTexture(RenderTexture* texture);
  // The latest picture; null until the video is prepared.
  Texture* texture() const { return shown_; }

  VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::AudioSource;
  // Tracks whose sound is played; only track 0 has a target.
  std::uint16_t controlledAudioTrackCount() const { return audioTracks_; }
  void SetControlledAudioTrackCount(std::uint16_t count);
  void SetTargetAudioSource(std::uint16_t track, AudioSource* source);
  AudioSource* GetTargetAudioSource(std::uint16_t track) const;
  void EnableAudioTrack(std::uint16_t track, bool enabled);
  bool IsAudioTrackEnabled(std::uint16_t track) const;

  void Prepare();
  void Play();
  void Pause();
  // Ends playback and closes the file; time goes back to 0.
  void Stop();

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  // Seconds into the current pass.
  double time() const { return clock_; }
  // The index of the picture shown in this pass; -1 before the first.
  long frame() const { return frame_; }
  // These four are 0 until prepared.
  double length() const;
  float frameRate() const;
  std::uint64_t frameCount() const;
  int width() const;
  int height() const;

  EventHandler prepareCompleted;
  EventHandler loopPointReached;
  ErrorEventHandler errorReceived;

  static void Bind(Reflect::ClassBuilder<VideoPlayer>& b);

 protected:
  void HierarchyActivationChanged() override;
  void EnabledChanged() override;
  void Destroying() override;

 private:
  struct Info;
  void EndOfFrame();
  void Report(const std::string& message);
  void BecomePrepared();
  void TakeFrames();
  void TakeSound();
  void Show(Decode::VideoFrame& frame);
  bool soundWanted() const;
  AudioSource* soundTarget() const;
  void Close();

  std::string url_;
  bool looping_ = false;
  float speed_ = 1;
  Reflect::Handle<RenderTexture> target_;
  std::unique_ptr<Texture2D> texture_;
  std::unique_ptr<VideoPicture> picture_;
  Texture* shown_ = nullptr;
  std::uint16_t audioTracks_ = 1;
  bool track0Enabled_ = true;
  Reflect::Handle<AudioSource> audioTarget_;

  std::unique_ptr<Decode::VideoDecoder> decoder_;
  std::unique_ptr<Info> info_;
  FrameStep step_;
  bool prepared_ = false;
  bool playing_ = false;
  // Play was asked for: playback starts (or goes on) once prepared.
  bool wantsPlay_ = false;
  bool paused_ = false;
  // The last pass of a video that does not loop has ended.
  bool finished_ = false;
  double clock_ = 0;
  int pass_ = 0;
  long frame_ = -1;
};

}  // namespace Engine
