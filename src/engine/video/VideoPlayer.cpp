/*
 * Plays a video file by opening a decoder and polling it from a step at the end of each frame. The
 * step first waits until the video is prepared, then moves clock_ on while playing, shows the
 * newest picture due and queues sound a little ahead. clock_ counts within one pass of the video
 * and pass_ numbers the passes, so looped pictures and sound can be told apart. Stopping and
 * errors both end in Close. Event handlers may call back into the player, so its state is tested
 * again after them.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/decode/VideoDecoder.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/log/Debug.h"
#include "engine/log/Guard.h"
#include "engine/video/VideoPicture.h"

namespace Engine {
namespace {

// Sound is queued this far ahead of the picture clock, so that the mixer
// never runs dry between two frames.
constexpr double kSoundLead = 0.25;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The file a url names, or "" with `why` set.
std::string fileOf(const std::string& url, std::string& why) {
  if (url.empty()) {
    why = "no url is set";
    return "";
  }
  if (url.find('\0') != std::string::npos) {
    why = "the url holds a NUL character";
    return "";
  }
  constexpr std::string_view kFile = "file://";
  if (url.compare(0, kFile.size(), kFile) == 0) {
    std::string path;
    // Undoes percent escapes: %20 gives 2 * 16 + 0 = 32, a space. A % without two hex digits after
    // it stays as it is.
    for (std::size_t i = kFile.size(); i < url.size(); ++i) {
      int high = 0, low = 0;
      if (url[i] == '%' && i + 2 < url.size() && (high = hexDigit(url[i + 1])) >= 0 && (low = hexDigit(url[i + 2])) >= 0) {
        path += static_cast<char>(high * 16 + low);
        i += 2;
      } else {
        path += url[i];
      }
    }
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) {
      why = "'" + url + "' is not a file:// URL of a local path";
      return "";
    }
    return path;
  }
  std::size_t colon = url.find("://");
  if (colon != std::string::npos && url.find('/') > colon) {
    why = "'" + url + "': only files are played (file paths and file:// URLs)";
    return "";
  }
  return url;
}

}  // namespace

struct VideoPlayer::Info {
  Decode::VideoInfo video;
  std::string file;
};

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
  if (url == url_) return;
  Stop();
  url_ = std::move(url);
}

void VideoPlayer::SetLooping(bool looping) {
  looping_ = looping;
  if (decoder_) decoder_->SetLooping(looping);
}

// NaN and infinity become 1, as they would spoil clock_ for good; a negative speed becomes 0,
// which holds the picture while the player still counts as playing.
void VideoPlayer::SetPlaybackSpeed(float speed) { speed_ = std::isfinite(speed) ? std::max(speed, 0.0f) : 1.0f; }

RenderTexture* VideoPlayer::targetTexture() const { return target_.Get(); }

void VideoPlayer::SetTargetTexture(RenderTexture* texture) { target_ = texture; }

void VideoPlayer::SetControlledAudioTrackCount(std::uint16_t count) { audioTracks_ = std::min<std::uint16_t>(count, 1); }

void VideoPlayer::SetTargetAudioSource(std::uint16_t track, AudioSource* source) {
  if (track != 0) {
    Debug::LogWarning("VideoPlayer.SetTargetAudioSource: only sound track 0 is played, track " + std::to_string(track) +
                      " is ignored");
    return;
  }
  if (AudioSource* old = audioTarget_.Get(); old != nullptr && old != source) old->Stop();
  audioTarget_ = source;
}

AudioSource* VideoPlayer::GetTargetAudioSource(std::uint16_t track) const {
  return track == 0 ? audioTarget_.Get() : nullptr;
}

void VideoPlayer::EnableAudioTrack(std::uint16_t track, bool enabled) {
  if (track == 0) track0Enabled_ = enabled;
}

bool VideoPlayer::IsAudioTrackEnabled(std::uint16_t track) const { return track == 0 && track0Enabled_; }

bool VideoPlayer::soundWanted() const {
  return audioOutputMode == VideoAudioOutputMode::AudioSource && audioTracks_ > 0 && track0Enabled_;
}

AudioSource* VideoPlayer::soundTarget() const { return soundWanted() ? audioTarget_.Get() : nullptr; }

void VideoPlayer::Prepare() {
  // An active step without a decoder means an earlier Prepare got no usable file and its error is
  // still to be reported.
  if (decoder_ || step_.active()) return;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("VideoPlayer.Prepare: the player is disabled or its object is inactive");
    return;
  }
  step_ = PlayerLoop::AddStep(FramePhase::EndOfFrame, FrameStepOrder::VideoFrames, "video player",
                              [this] { EndOfFrame(); });
  std::string why;
  std::string file = fileOf(url_, why);
  info_ = std::make_unique<Info>();
  info_->file = file;
  if (file.empty()) {
    info_->file = why;  // reported at the end of the frame, as a decoding error would be
    return;
  }
  // The sound track is decoded only for a source that plays it, set before Prepare.
  // With a device the colours are made where the picture is drawn, so the worker only decodes.
  decoder_ = std::make_unique<Decode::VideoDecoder>(file, soundTarget() != nullptr, looping_, GraphicsDevice::active());
}

void VideoPlayer::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("VideoPlayer.Play: the player is disabled or its object is inactive");
    return;
  }
  // After the end of a video that does not loop, Play starts it again.
  if (finished_) Stop();
  // Only a wish until the video is prepared, when BecomePrepared acts on it. A prepared video
  // starts or resumes below, at the kept clock_.
  wantsPlay_ = true;
  paused_ = false;
  if (!decoder_ && !step_.active()) Prepare();
  if (prepared_ && !playing_) {
    playing_ = true;
    TakeSound();
    if (AudioSource* source = soundTarget()) source->Play();
  }
}

void VideoPlayer::Pause() {
  // Pausing during preparation withdraws the wish to play, so the video gets ready but does not
  // start.
  if (!wantsPlay_) return;
  wantsPlay_ = false;
  playing_ = false;
  paused_ = true;
  if (AudioSource* source = soundTarget()) source->Pause();
}

void VideoPlayer::Stop() {
  // Takes audioTarget_ and not soundTarget(), so the source is stopped even if sound was turned
  // off meanwhile. An idle player leaves the source alone.
  if (AudioSource* source = audioTarget_.Get(); source != nullptr && (decoder_ || playing_)) source->Stop();
  Close();
}

// texture_, picture_ and shown_ are kept, so the last picture stays up after the video is closed.
// frame_ starts at -1 because Show raises it: the first picture is 0.
void VideoPlayer::Close() {
  step_.Reset();
  decoder_.reset();
  info_.reset();
  prepared_ = false;
  playing_ = false;
  wantsPlay_ = false;
  paused_ = false;
  finished_ = false;
  clock_ = 0;
  pass_ = 0;
  frame_ = -1;
}

// info_->video is filled in before prepared_ is set, and Close clears both, so prepared_ must be
// tested before info_ is used.
double VideoPlayer::length() const { return prepared_ ? info_->video.length : 0.0; }
float VideoPlayer::frameRate() const { return prepared_ ? static_cast<float>(info_->video.frameRate) : 0.0f; }
std::uint64_t VideoPlayer::frameCount() const {
  return prepared_ ? static_cast<std::uint64_t>(std::max(info_->video.frameCount, 0L)) : 0;
}
int VideoPlayer::width() const { return prepared_ ? info_->video.width : 0; }
int VideoPlayer::height() const { return prepared_ ? info_->video.height : 0; }

void VideoPlayer::Report(const std::string& message) {
  // The message may be info_->file itself, so it is copied before Close frees info_. The handler
  // runs last, on a closed player, and can start another video.
  std::string text = "VideoPlayer: " + message;
  Close();
  Debug::LogError(text);
  if (errorReceived) Guard([&] { errorReceived(this, text); });
}

void VideoPlayer::EndOfFrame() {
  if (!decoder_) {
    if (info_) Report(info_->file);
    return;
  }
  if (std::string error = decoder_->error(); !error.empty()) {
    Report(error);
    return;
  }
  if (!prepared_) {
    BecomePrepared();
    return;
  }
  // Unscaled time, so slowing or stopping the game's time does not slow the video; 0.02 s at speed
  // 1.5 moves clock_ by 0.03.
  if (playing_) clock_ += static_cast<double>(Time::unscaledDeltaTime()) * speed_;
  TakeFrames();
  if (decoder_ && playing_) TakeSound();
}

void VideoPlayer::BecomePrepared() {
  std::optional<Decode::VideoInfo> video = decoder_->info();
  if (!video) return;
  std::optional<Decode::VideoFrame> first = decoder_->PeekFrame();
  if (video->hasVideo && !first) return;
  info_->video = *video;
  if (video->hasVideo) {
    // What showed an earlier video of this size shows this one.
    auto fits = [&](Texture* t) { return t != nullptr && t->width() == video->width && t->height() == video->height; };
    if (!fits(texture_.get())) texture_.reset();
    if (picture_ && !fits(picture_->texture())) picture_.reset();
    // shown_ owns nothing: after the two resets it is cleared unless it still points at a texture
    // that was kept.
    if (shown_ != texture_.get() && (!picture_ || shown_ != picture_->texture())) shown_ = nullptr;
    Decode::VideoFrame frame;
    if (!first->end && decoder_->TakeFrame(frame)) Show(frame);
  }
  prepared_ = true;
  if (prepareCompleted) Guard([&] { prepareCompleted(this); });
  // The handler may have stopped the player or already called Play, so the flags are read only
  // now.
  if (wantsPlay_ && prepared_ && !playing_) {
    playing_ = true;
    // The first sound goes in before the source plays, so that it plays a stream, not its clip.
    TakeSound();
    if (AudioSource* source = soundTarget()) source->Play();
  }
}

// Takes all frames that are due but shows just the newest: with clock_ at 0.10 and frames at 0.04,
// 0.08 and 0.12, the first is recycled, the second shown and the third left waiting.
void VideoPlayer::TakeFrames() {
  Decode::VideoFrame latest;
  bool have = false;
  while (decoder_) {
    std::optional<Decode::VideoFrame> next = decoder_->PeekFrame();
    if (!next) break;
    bool stale = next->loop < pass_;
    if (!stale && (next->loop > pass_ || next->time > clock_)) break;
    Decode::VideoFrame taken;
    decoder_->TakeFrame(taken);
    if (stale) {
      decoder_->Recycle(std::move(taken));
      continue;
    }
    if (!taken.end) {
      if (have) decoder_->Recycle(std::move(latest));
      latest = std::move(taken);
      have = true;
      continue;
    }
    // The pass is over: the pictures of the next one count from 0.
    if (have) {
      Show(latest);
      have = false;
    }
    if (looping_) {
      // Time past the end carries over: clock_ at 10.02 with the end at 10 begins the next pass at
      // 0.02.
      clock_ = std::max(0.0, clock_ - taken.time);
      ++pass_;
      frame_ = -1;
    } else {
      clock_ = taken.time;
      playing_ = false;
      wantsPlay_ = false;
      finished_ = true;
    }
    // The state is settled before the handler runs, because it may stop the player; the loop then
    // finds decoder_ null and ends.
    if (loopPointReached) Guard([&] { loopPointReached(this); });
    if (!looping_) break;
  }
  if (have) Show(latest);
}

// Leaves the frame spent, as its buffers go back to the decoder whether it was shown or not. One
// of another size leaves the earlier picture up.
void VideoPlayer::Show(Decode::VideoFrame& frame) {
  const int width = info_->video.width, height = info_->video.height;
  Texture* into = nullptr;
  if (frame.hasPlanes()) {
    if (!picture_ && GraphicsDevice::active()) {
      picture_ = std::make_unique<VideoPicture>(width, height);
      picture_->texture()->SetName(url_);
    }
    if (picture_ && picture_->Draw(frame)) into = picture_->texture();
  } else if (frame.width == width && frame.height == height) {
    if (!texture_) {
      texture_ = std::make_unique<Texture2D>(width, height);
      texture_->SetName(url_);
    }
    texture_->LoadRawTextureData(frame.rgba.data(), frame.rgba.size());
    texture_->Apply(false);
    into = texture_.get();
  }
  if (into != nullptr) {
    shown_ = into;
    if (renderMode == VideoRenderMode::RenderTexture && targetTexture() != nullptr) {
      RenderTexture* before = RenderTexture::active();
      Graphics::Blit(into, targetTexture());
      RenderTexture::SetActive(before);
    }
  }
  ++frame_;
  if (decoder_) decoder_->Recycle(std::move(frame));
}

void VideoPlayer::TakeSound() {
  AudioSource* source = soundTarget();
  Decode::AudioChunk chunk;
  while (decoder_) {
    std::optional<Decode::AudioChunk> next = decoder_->PeekAudio();
    if (!next) break;
    bool stale = next->loop < pass_;
    // Puts a chunk of the next pass on this pass's clock, so its sound is queued before the
    // pictures loop: with length 10 and clock_ 9.9, a chunk at 0.1 is due at 10.1, below 9.9 +
    // 0.25 = 10.15.
    double due = next->loop == pass_ ? next->time : next->time + length();
    if (!stale && due >= clock_ + kSoundLead) break;
    decoder_->TakeAudio(chunk);
    // Without a source the chunks are still taken, and dropped. The count passed is per channel:
    // 4410 samples in 2 channels are 2205.
    if (!stale && source != nullptr)
      source->QueueStream(chunk.samples.data(), chunk.samples.size() / static_cast<std::size_t>(chunk.channels),
                          chunk.channels, chunk.frequency);
  }
}

void VideoPlayer::HierarchyActivationChanged() {
  // Switching off closes the video instead of pausing it; switching on again starts nothing, and a
  // new Play begins at 0.
  if (!isActiveAndEnabled()) Stop();
}

void VideoPlayer::EnabledChanged() {
  if (!isActiveAndEnabled()) Stop();
}

// The end-of-frame step captures a bare this, so it must be removed before the object goes.
void VideoPlayer::Destroying() { Stop(); }

void VideoPlayer::Bind(Reflect::ClassBuilder<VideoPlayer>& b) {
  b.Property("url", &VideoPlayer::url, &VideoPlayer::SetUrl)
      .Property("isLooping", &VideoPlayer::isLooping, &VideoPlayer::SetLooping)
      .Property("playbackSpeed", &VideoPlayer::playbackSpeed, &VideoPlayer::SetPlaybackSpeed)
      .Field("renderMode", &VideoPlayer::renderMode)
      .Property("targetTexture", &VideoPlayer::targetTexture, &VideoPlayer::SetTargetTexture)
      .Property("texture", &VideoPlayer::texture)
      .Field("audioOutputMode", &VideoPlayer::audioOutputMode)
      .Property("controlledAudioTrackCount", &VideoPlayer::controlledAudioTrackCount,
                &VideoPlayer::SetControlledAudioTrackCount)
      .Method("SetTargetAudioSource", &VideoPlayer::SetTargetAudioSource, {"trackIndex", "source"})
      .Method("GetTargetAudioSource", &VideoPlayer::GetTargetAudioSource, {"trackIndex"})
      .Method("EnableAudioTrack", &VideoPlayer::EnableAudioTrack, {"trackIndex", "enabled"})
      .Method("IsAudioTrackEnabled", &VideoPlayer::IsAudioTrackEnabled, {"trackIndex"})
      .Method("Prepare", &VideoPlayer::Prepare)
      .Method("Play", &VideoPlayer::Play)
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Stop", &VideoPlayer::Stop)
      .Property("isPrepared", &VideoPlayer::isPrepared)
      .Property("isPlaying", &VideoPlayer::isPlaying)
      .Property("isPaused", &VideoPlayer::isPaused)
      .Property("time", &VideoPlayer::time)
      .Property("frame", &VideoPlayer::frame)
      .Property("length", &VideoPlayer::length)
      .Property("frameRate", &VideoPlayer::frameRate)
      .Property("frameCount", &VideoPlayer::frameCount)
      .Property("width", &VideoPlayer::width)
      .Property("height", &VideoPlayer::height)
      .Field("prepareCompleted", &VideoPlayer::prepareCompleted)
      .Field("loopPointReached", &VideoPlayer::loopPointReached)
      .Field("errorReceived", &VideoPlayer::errorReceived);
}

}  // namespace Engine
