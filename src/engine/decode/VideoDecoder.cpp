/*
 * Decodes a video file on a worker thread into two queues, pictures and sound chunks, which the
 * owner peeks at and takes from. The worker opens the file, publishes its info, then reads packet
 * by packet, waiting for room before each one. Every completed pass ends with a marker frame,
 * after which the worker sleeps until looping is on, rewinds and starts again with the next loop
 * number. Both threads meet in one shared block under one mutex; taking an item, changing the
 * looping or destroying the decoder wakes the worker. A fault ends the worker and is kept as text
 * for the owner to ask for.
 */
#include "engine/decode/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine::Decode {
namespace {

// Bounds the memory of a picture: 8192 x 8192 in RGBA is 268435456 bytes, and a row of 32768 bytes
// fits the int strides.
constexpr int kMaxSide = 8192;
// Sound decoded ahead at most, so that a file whose sound runs far ahead of
// its pictures still has a bounded queue.
constexpr double kAudioAhead = 2.0;

std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// FFmpeg's free functions here take the address of a pointer and null it; the by-value parameter
// gives them a local copy to clear.
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsCloser {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrCloser {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
using Codec = std::unique_ptr<AVCodecContext, CodecCloser>;

}  // namespace

// `path`, `withAudio` and `planes` are set before the worker starts and only read afterwards, so
// they need no lock. The rest is guarded by `mutex`; the atomic sizes are written under it too.
struct VideoDecoder::Shared {
  std::string path;
  bool withAudio = false;
  bool planes = false;

  mutable std::mutex mutex;
  // Serves both of the worker's waits: for room in the queues and for the next loop.
  std::condition_variable wake;
  bool stop = false;
  bool looping = false;
  std::optional<VideoInfo> info;
  std::string error;
  std::deque<VideoFrame> frames;
  std::deque<AudioChunk> audio;
  // Seconds of sound in `audio`, raised by Push and lowered by TakeAudio.
  double audioQueued = 0;
  // Pixel buffers handed back by Recycle, for Buffer to use again.
  std::vector<std::vector<std::uint8_t>> spare;
  std::size_t pictures = 0;  // queued frames that carry a picture
  // Sizes of the queues, read without the lock: the main thread looks every
  // frame, and mostly finds nothing new.
  std::atomic<std::size_t> framesQueued{0}, chunksQueued{0};

  // Leaves the queues alone: what was decoded before the fault can still be taken.
  void Fail(const std::string& why) {
    std::lock_guard lock(mutex);
    error = "'" + path + "': " + why;
  }
  // Waits for room in the queue; false once the decoder is going away.
  bool WaitForRoom() {
    std::unique_lock lock(mutex);
    // Both queues must have room, so an owner that asked for sound has to take it as well as the
    // pictures, or the worker stalls. The test comes before a packet is read, so the frames of
    // that packet may overshoot the limits a little.
    wake.wait(lock, [this] { return stop || (pictures < kFramesAhead && audioQueued < kAudioAhead); });
    return !stop;
  }
  bool stopping() {
    std::lock_guard lock(mutex);
    return stop;
  }
  std::vector<std::uint8_t> Buffer(std::size_t size) {
    std::lock_guard lock(mutex);
    std::vector<std::uint8_t> buffer;
    if (!spare.empty()) {
      buffer = std::move(spare.back());
      spare.pop_back();
    }
    // A reused buffer keeps its old pixels; the caller must overwrite all of it.
    buffer.resize(size);
    return buffer;
  }
  void Push(VideoFrame frame) {
    std::lock_guard lock(mutex);
    // End markers are not counted, so they take no room from pictures. TakeFrame must leave them
    // out in the same way.
    if (!frame.end) ++pictures;
    frames.push_back(std::move(frame));
    framesQueued = frames.size();
  }
  void Push(AudioChunk chunk) {
    std::lock_guard lock(mutex);
    // 2048 samples in 2 channels at 48000 Hz add about 0.0213 s. Channels and frequency must not
    // be zero, which OpenResampler sees to.
    audioQueued += static_cast<double>(chunk.samples.size()) / chunk.channels / chunk.frequency;
    audio.push_back(std::move(chunk));
    chunksQueued = audio.size();
  }
};

namespace {

// The worker: opens the file, then decodes pass after pass.
class Worker {
 public:
  explicit Worker(VideoDecoder::Shared& s) : s_(s) {}

  // Each step returns false on a stop or a fault, and that ends the thread. Times start again in
  // every pass, so `loop` is what tells equal times of two passes apart.
  void Run() {
    if (!Open()) return;
    for (int loop = 0;; ++loop) {
      if (!DecodePass(loop)) return;
      if (!WaitToLoop()) return;
      if (!Rewind()) return;
    }
  }

  ~Worker() {
    if (format_ != nullptr) avformat_close_input(&format_);
  }

 private:
  // Publishes the info as its last step and in one go, so the owner sees either nothing or the
  // complete set.
  bool Open() {
    AVDictionary* options = nullptr;
    // A video names a local file; nothing it holds may reach the network or other protocols.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The prefix keeps a path with a colon in it from being read as another protocol.
    std::string url = "file:" + s_.path;
    int code = avformat_open_input(&format_, url.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not
    // the open worked.
    av_dict_free(&options);
    if (code < 0) return Fail("cannot open it (" + errorText(code) + ")");
    if ((code = avformat_find_stream_info(format_, nullptr)) < 0)
      return Fail("cannot read its streams (" + errorText(code) + ")");
    VideoInfo info;
    // Negative when there is no picture track; the file may still play as sound alone.
    videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex_ >= 0) {
      if (!OpenCodec(videoIndex_, video_)) return false;
      if (video_->width <= 0 || video_->height <= 0 || video_->width > kMaxSide || video_->height > kMaxSide)
        return Fail("a picture of " + std::to_string(video_->width) + "x" + std::to_string(video_->height) +
                    " is outside 1.." + std::to_string(kMaxSide));
      AVStream* stream = format_->streams[videoIndex_];
      AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
      info.hasVideo = true;
      info.width = video_->width;
      info.height = video_->height;
      // 0 when the rate is unknown. A rate of 30000/1001 gives about 29.97 and a step of 0.0334 s.
      info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
      frameStep_ = info.frameRate > 0 ? 1.0 / info.frameRate : 0;
    }
    if (s_.withAudio)
      for (unsigned i = 0; i < format_->nb_streams; ++i)
        if (format_->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
          audioIndex_ = static_cast<int>(i);
          break;
        }
    // Sound is optional: if its codec or resampler cannot be set up, the index goes back to -1 and
    // the packets of that track are dropped while the pictures play on.
    if (audioIndex_ >= 0 && OpenCodec(audioIndex_, audio_, false) && OpenResampler()) {
      info.hasAudio = true;
      info.audioChannels = outChannels_;
      info.audioFrequency = audio_->sample_rate;
    } else {
      audioIndex_ = -1;
    }
    if (!info.hasVideo && !info.hasAudio) return Fail("no picture or sound track that can be decoded");
    // The duration counts in units of AV_TIME_BASE, a millionth of a second: 12500000 is 12.5 s.
    if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
      info.length = static_cast<double>(format_->duration) / AV_TIME_BASE;
    if (info.hasVideo) {
      AVStream* stream = format_->streams[videoIndex_];
      // Without a count in the container it is estimated and rounded: 2 s at 29.97 is 59.94, so
      // 60. An unknown length or rate gives 0.
      info.frameCount = stream->nb_frames > 0 ? static_cast<long>(stream->nb_frames)
                                              : static_cast<long>(info.length * info.frameRate + 0.5);
    }
    std::lock_guard lock(s_.mutex);
    s_.info = info;
    return true;
  }

  // Returns false for every failure, but records an error only when `required`, since Fail would
  // otherwise report a fault for a file that still plays.
  bool OpenCodec(int index, Codec& codec, bool required = true) {
    AVCodecParameters* parameters = format_->streams[index]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    if (decoder == nullptr)
      return required && Fail(std::string("no decoder for its ") + avcodec_get_name(parameters->codec_id) + " track");
    codec.reset(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), parameters) < 0) return required && Fail("out of memory");
    // 0 lets FFmpeg choose the number of threads. Threaded decoding can hold frames back, which
    // the drain at the end of a pass brings out.
    codec->thread_count = 0;
    // Tells the codec what unit the packet timestamps are in.
    codec->pkt_timebase = format_->streams[index]->time_base;
    if (int code = avcodec_open2(codec.get(), decoder, nullptr); code < 0)
      return required && Fail(std::string("cannot decode its ") + decoder->name + " track (" + errorText(code) + ")");
    return true;
  }

  // Mixes more than two channels down to stereo (6 become 2, 1 stays 1) and keeps the rate.
  bool OpenResampler() {
    outChannels_ = std::min(audio_->ch_layout.nb_channels, 2);
    if (outChannels_ < 1 || audio_->sample_rate < 1000 || audio_->sample_rate > 192000) return false;
    AVChannelLayout out{};
    av_channel_layout_default(&out, outChannels_);
    SwrContext* swr = nullptr;
    int code = swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, audio_->sample_rate, &audio_->ch_layout,
                                   audio_->sample_fmt, audio_->sample_rate, 0, nullptr);
    // Owned before the result is checked, so it is freed on failure too.
    resampler_.reset(swr);
    return code >= 0 && swr_init(swr) >= 0;
  }

  bool Fail(const std::string& why) {
    s_.Fail(why);
    return false;
  }

  // Seconds since the stream's own start, or -1 without a timestamp; real times are clamped to 0,
  // so the two cannot be confused. With a time base of 1/90000 and a start of 9000, a timestamp of
  // 12000 gives 3000/90000 = 0.033.
  double Seconds(const AVFrame* frame, int index) const {
    std::int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return -1;
    AVStream* stream = format_->streams[index];
    std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    return std::max(0.0, static_cast<double>(pts - start) * av_q2d(stream->time_base));
  }

  // Returns true once the end marker is queued, false on a stop or a fault.
  bool DecodePass(int loop) {
    loop_ = loop;
    passEnd_ = 0;
    pictures_ = 0;
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    for (;;) {
      if (!s_.WaitForRoom()) return false;
      int code = av_read_frame(format_, packet.get());
      if (code == AVERROR_EOF) break;
      if (code < 0) return Fail("cannot read it (" + errorText(code) + ")");
      int index = packet->stream_index;
      bool ok = true;
      if (index == videoIndex_) ok = Send(video_.get(), packet.get(), index);
      else if (index == audioIndex_) ok = Send(audio_.get(), packet.get(), index);
      // Released before the result is looked at, so leaving early drops no reference.
      av_packet_unref(packet.get());
      if (!ok) return false;
    }
    // A null packet drains the codec, which then takes no more packets until Rewind flushes it.
    if (video_ && !Send(video_.get(), nullptr, videoIndex_)) return false;
    // `audio_` can be set although the sound was given up in Open, so the index decides.
    if (audio_ && audioIndex_ >= 0 && !Send(audio_.get(), nullptr, audioIndex_)) return false;
    if (video_ && pictures_ == 0) return Fail("no picture in it could be decoded");
    // Carries no picture, only the time when the last picture or sound of the pass is over.
    VideoFrame end;
    end.end = true;
    end.loop = loop;
    end.time = passEnd_;
    s_.Push(std::move(end));
    return true;
  }

  // Sends a packet (null: the end) and takes every frame it gives.
  bool Send(AVCodecContext* codec, const AVPacket* packet, int index) {
    int code = avcodec_send_packet(codec, packet);
    // A damaged packet is skipped; the pictures around it still show.
    if (code < 0 && code != AVERROR_EOF && code != AVERROR(EAGAIN)) return true;
    // Takes frames until the codec wants more input, so that the next packet is accepted. A
    // decoding error ends this packet, not the pass.
    for (;;) {
      code = avcodec_receive_frame(codec, frame_.get());
      if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
      if (code < 0) return true;
      bool ok = index == videoIndex_ ? Picture(index) : Sound(index);
      av_frame_unref(frame_.get());
      if (!ok) return false;
    }
  }

  bool Picture(int index) {
    const AVFrame* f = frame_.get();
    if (f->width != video_->width || f->height != video_->height) return true;  // a resized stream keeps its first size
    double time = Seconds(f, index);
    // An untimed picture follows the last one by one step: after 0.5 s at 25 frames a second it
    // gets 0.54.
    if (time < 0) time = lastPicture_ + frameStep_;
    lastPicture_ = time;
    // The end includes the time the picture stays up: one at 9.96 with a step of 0.04 ends the
    // pass at 10.
    passEnd_ = std::max(passEnd_, time + frameStep_);
    if (s_.planes && HandPlanes(time)) return true;
    // The call returns the old context if it still fits, or frees it and makes another, so
    // ownership is released to it first. Source and target have the same size; only the pixel
    // format changes.
    scaler_.reset(sws_getCachedContext(scaler_.release(), f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                       f->width, f->height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr));
    if (!scaler_) return Fail("cannot convert its pictures");
    VideoFrame out;
    out.time = time;
    out.loop = loop_;
    out.width = f->width;
    out.height = f->height;
    std::size_t row = static_cast<std::size_t>(f->width) * 4;
    out.rgba = s_.Buffer(row * static_cast<std::size_t>(f->height));
    // Written bottom row first, as textures keep them.
    std::uint8_t* planes[4] = {out.rgba.data() + row * static_cast<std::size_t>(f->height - 1), nullptr, nullptr, nullptr};
    // The negative stride walks upwards from the last row. At 640x480 a row is 2560 bytes, the
    // first one written starts at 2560 * 479 = 1226240 and the last one at 0.
    int strides[4] = {-static_cast<int>(row), 0, 0, 0};
    sws_scale(scaler_.get(), f->data, f->linesize, 0, f->height, planes, strides);
    ++pictures_;
    s_.Push(std::move(out));
    return true;
  }

  // Hands the decoder's own picture over, uncopied; false for a layout the
  // caller cannot take as planes.
  bool HandPlanes(double time) {
    // Each false return comes before the frame is moved, so Picture can still convert it to RGBA.
    AVFrame* f = frame_.get();
    bool fourTwoZero = f->format == AV_PIX_FMT_YUV420P || f->format == AV_PIX_FMT_YUVJ420P;
    if (!fourTwoZero) return false;
    for (int i = 0; i < 3; ++i)
      if (f->linesize[i] <= 0 || f->linesize[i] % 4 != 0) return false;
    AVFrame* kept = av_frame_alloc();
    if (kept == nullptr) return false;
    // Moves the reference and leaves `f` blank, so sizes and planes are read from `kept` from here
    // on, and the unref in Send has nothing left to release.
    av_frame_move_ref(kept, f);
    VideoFrame out;
    out.time = time;
    out.loop = loop_;
    out.width = kept->width;
    out.height = kept->height;
    // The rows stay in the decoder's order, top first, unlike the RGBA pictures.
    for (int i = 0; i < 3; ++i) {
      out.planes[i] = kept->data[i];
      out.strides[i] = kept->linesize[i];
    }
    // Frees the picture when its owner lets go; the plane pointers are valid only until then.
    out.planesOwner = {kept, [](void* p) {
                         auto* frame = static_cast<AVFrame*>(p);
                         av_frame_free(&frame);
                       }};
    ++pictures_;
    s_.Push(std::move(out));
    return true;
  }

  bool Sound(int index) {
    const AVFrame* f = frame_.get();
    double time = Seconds(f, index);
    // Untimed sound continues where the last chunk ended.
    if (time < 0) time = nextSound_;
    int room = swr_get_out_samples(resampler_.get(), f->nb_samples);
    if (room <= 0) return true;
    AudioChunk chunk;
    chunk.time = time;
    chunk.loop = loop_;
    chunk.channels = outChannels_;
    chunk.frequency = audio_->sample_rate;
    // Sized for the most the resampler may give, then cut to what it gave. A conversion that gives
    // nothing is skipped without stopping the video.
    chunk.samples.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(outChannels_));
    auto* out = reinterpret_cast<std::uint8_t*>(chunk.samples.data());
    int frames = swr_convert(resampler_.get(), &out, room, const_cast<const std::uint8_t**>(f->extended_data),
                             f->nb_samples);
    if (frames <= 0) return true;
    chunk.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(outChannels_));
    // 1024 frames at 48000 Hz from 1.0 s end at about 1.0213 s.
    nextSound_ = time + static_cast<double>(frames) / chunk.frequency;
    passEnd_ = std::max(passEnd_, nextSound_);
    s_.Push(std::move(chunk));
    return true;
  }

  // Holds the worker at the end of a pass until the decoder loops or goes away.
  bool WaitToLoop() {
    std::unique_lock lock(s_.mutex);
    // Returns at once while looping is on; otherwise the worker sleeps here, with the end marker
    // already queued, until SetLooping or the destructor wakes it.
    s_.wake.wait(lock, [this] { return s_.stop || s_.looping; });
    return !s_.stop;
  }

  bool Rewind() {
    int code = av_seek_frame(format_, -1, 0, AVSEEK_FLAG_BACKWARD);
    // Tries again with the widest range, which accepts a landing point on either side of 0.
    if (code < 0) code = avformat_seek_file(format_, -1, INT64_MIN, 0, INT64_MAX, 0);
    if (code < 0) return Fail("cannot go back to its start (" + errorText(code) + ")");
    // A drained codec gives nothing more until it is flushed; without this the next pass would be
    // empty.
    if (video_) avcodec_flush_buffers(video_.get());
    if (audio_) avcodec_flush_buffers(audio_.get());
    if (resampler_) swr_init(resampler_.get());
    // One step before 0, so that an untimed first picture lands on 0.
    lastPicture_ = -frameStep_;
    nextSound_ = 0;
    return true;
  }

  VideoDecoder::Shared& s_;
  AVFormatContext* format_ = nullptr;
  int videoIndex_ = -1, audioIndex_ = -1;
  Codec video_, audio_;
  // The one frame that every receive call fills; Send clears it after each use.
  std::unique_ptr<AVFrame, FrameCloser> frame_{av_frame_alloc()};
  std::unique_ptr<SwsContext, SwsCloser> scaler_;
  std::unique_ptr<SwrContext, SwrCloser> resampler_;
  int outChannels_ = 0;
  int loop_ = 0;
  long pictures_ = 0;
  // All in seconds. `lastPicture_` and `nextSound_` stand in for missing timestamps.
  double frameStep_ = 0, lastPicture_ = 0, nextSound_ = 0, passEnd_ = 0;
};

}  // namespace

// The level holds for the whole process, so both decoders call this; call_once lets them do so
// from different threads.
void QuietLibraryLog() {
  // Faults reach the caller as errors naming the file; FFmpeg's own lines on
  // stderr, from the worker, would only repeat them out of order.
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Returns before the file is opened: a bad path shows up later in error(), not here.
VideoDecoder::VideoDecoder(std::string path, bool withAudio, bool looping, bool planes)
    : shared_(std::make_unique<Shared>()) {
  QuietLibraryLog();
  shared_->planes = planes;
  shared_->path = std::move(path);
  shared_->withAudio = withAudio;
  shared_->looping = looping;
  // The thread gets the heap block rather than `this`; the block stays in place until the
  // destructor has joined the thread.
  worker_ = std::thread([shared = shared_.get()] { Worker(*shared).Run(); });
}

VideoDecoder::~VideoDecoder() {
  {
    std::lock_guard lock(shared_->mutex);
    // Set under the lock, so the worker cannot miss it between testing its condition and falling
    // asleep.
    shared_->stop = true;
    shared_->wake.notify_all();
  }
  // Outside the lock, which the worker needs in order to wake and see `stop`. It blocks until the
  // worker has finished its current step.
  worker_.join();
}

// Turning it on wakes a worker resting at the end of a pass. Turning it off counts at the next
// end, so a pass already begun is still decoded whole.
void VideoDecoder::SetLooping(bool looping) {
  std::lock_guard lock(shared_->mutex);
  shared_->looping = looping;
  shared_->wake.notify_all();
}

// Empty until the worker has opened the file, and for good if that failed.
std::optional<VideoInfo> VideoDecoder::info() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->info;
}

// Empty while nothing has failed. Once it is set, no more frames or chunks are queued.
std::string VideoDecoder::error() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->error;
}

// Gives the stamp without pixels or planes, so the caller can decide whether the frame is due. The
// count is read without the lock first; a stale 0 only delays the frame to a later call.
std::optional<VideoFrame> VideoDecoder::PeekFrame() const {
  if (shared_->framesQueued == 0) return std::nullopt;
  std::lock_guard lock(shared_->mutex);
  if (shared_->frames.empty()) return std::nullopt;
  const VideoFrame& f = shared_->frames.front();
  VideoFrame stamp;
  stamp.time = f.time;
  stamp.loop = f.loop;
  stamp.end = f.end;
  stamp.width = f.width;
  stamp.height = f.height;
  return stamp;
}

// Leaves `out` untouched when the queue is empty.
bool VideoDecoder::TakeFrame(VideoFrame& out) {
  std::lock_guard lock(shared_->mutex);
  if (shared_->frames.empty()) return false;
  out = std::move(shared_->frames.front());
  shared_->frames.pop_front();
  shared_->framesQueued = shared_->frames.size();
  if (!out.end) --shared_->pictures;
  // The worker may be waiting for the room this has just made.
  shared_->wake.notify_all();
  return true;
}

// Frames handed over as planes and end markers have no RGBA buffer and are ignored. Past the cap
// the buffer stays with `frame`, so the spares cannot pile up.
void VideoDecoder::Recycle(VideoFrame&& frame) {
  if (frame.rgba.empty()) return;
  std::lock_guard lock(shared_->mutex);
  if (shared_->spare.size() < kFramesAhead + 2) shared_->spare.push_back(std::move(frame.rgba));
}

std::optional<AudioChunk> VideoDecoder::PeekAudio() const {
  if (shared_->chunksQueued == 0) return std::nullopt;
  std::lock_guard lock(shared_->mutex);
  if (shared_->audio.empty()) return std::nullopt;
  const AudioChunk& c = shared_->audio.front();
  // The samples are left empty; TakeAudio hands them over.
  return AudioChunk{c.time, c.loop, c.channels, c.frequency, {}};
}

bool VideoDecoder::TakeAudio(AudioChunk& out) {
  std::lock_guard lock(shared_->mutex);
  if (shared_->audio.empty()) return false;
  out = std::move(shared_->audio.front());
  shared_->audio.pop_front();
  shared_->chunksQueued = shared_->audio.size();
  shared_->audioQueued -= static_cast<double>(out.samples.size()) / out.channels / out.frequency;
  // Clears the rounding error that repeated adding and subtracting leaves behind, which would
  // otherwise build up over a long playback.
  if (shared_->audio.empty()) shared_->audioQueued = 0;
  shared_->wake.notify_all();
  return true;
}

}  // namespace Engine::Decode
