/*
 * Turns the bytes of an Ogg Vorbis file into interleaved 16-bit samples within one blocking call.
 * FFmpeg pulls the bytes through a read and a seek callback; packets of the first Vorbis stream go
 * to the codec, its frames to the resampler, and the converted samples gather in one growing
 * result. A refusal puts its reason in that result and empties the samples, so a caller gets a
 * whole sound or an error. The FFmpeg objects live in a session whose destructor frees them.
 */
#include "engine/decode/SoundDecoder.h"
#include "engine/decode/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

namespace Engine::Decode {
namespace {

// A view, not a copy: the caller's bytes must last as long as the decode. `at` stays within
// 0..size, so the subtraction in readMemory cannot wrap.
struct Memory {
  std::string_view bytes;
  std::size_t at = 0;
};

// Short reads are fine, but the end must be AVERROR_EOF rather than 0. With 10000 bytes and
// requests of 4096 it gives 4096, 4096, 1808, then the end.
int readMemory(void* opaque, std::uint8_t* buffer, int size) {
  auto* m = static_cast<Memory*>(opaque);
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), m->bytes.size() - m->at);
  if (n == 0) return AVERROR_EOF;
  std::memcpy(buffer, m->bytes.data() + m->at, n);
  m->at += n;
  return static_cast<int>(n);
}

// AVSEEK_SIZE asks for the total size and moves nothing. In 1000 bytes, SEEK_END with -100 lands
// on 900; one past the size returns -1 and leaves the position as it was.
std::int64_t seekMemory(void* opaque, std::int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(opaque);
  if (whence == AVSEEK_SIZE) return static_cast<std::int64_t>(m->bytes.size());
  std::int64_t base = whence == SEEK_CUR ? static_cast<std::int64_t>(m->at) : whence == SEEK_END ? static_cast<std::int64_t>(m->bytes.size()) : 0;
  std::int64_t to = base + offset;
  if (to < 0 || to > static_cast<std::int64_t>(m->bytes.size())) return -1;
  m->at = static_cast<std::size_t>(to);
  return to;
}

std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Everything one decode holds, freed in one place whatever the way out.
struct Session {
  // `io` keeps a pointer to this member, so a Session must not move once Open has run.
  Memory memory;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();

  ~Session() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    avcodec_free_context(&codec);
    if (format != nullptr) avformat_close_input(&format);
    if (io != nullptr) {
      // Freed through the context, since FFmpeg may have replaced the buffer that Open allocated.
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }
};

class Decoder {
 public:
  Decoder(std::string_view bytes, std::size_t maxFrames) : maxFrames_(maxFrames) { s_.memory.bytes = bytes; }

  DecodedSound Run() {
    if (Open()) Decode();
    return std::move(out_);
  }

 private:
  // Returns false so that a caller can fail and leave in one statement.
  bool Fail(const std::string& why) {
    out_.error = why;
    out_.samples.clear();
    return false;
  }

  bool Open() {
    constexpr int kBuffer = 4096;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBuffer));
    s_.io = avio_alloc_context(buffer, kBuffer, 0, &s_.memory, &readMemory, nullptr, &seekMemory);
    s_.format = avformat_alloc_context();
    if (s_.io == nullptr || s_.format == nullptr || s_.packet == nullptr || s_.frame == nullptr) return Fail("out of memory");
    s_.format->pb = s_.io;
    s_.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The demuxer is named, so no other format is probed. On failure FFmpeg frees the context and
    // nulls the pointer, which the Session destructor then skips.
    if (int code = avformat_open_input(&s_.format, nullptr, av_find_input_format("ogg"), nullptr); code < 0)
      return Fail("not an Ogg file (" + errorText(code) + ")");
    if (int code = avformat_find_stream_info(s_.format, nullptr); code < 0)
      return Fail("cannot read its streams (" + errorText(code) + ")");
    for (unsigned i = 0; i < s_.format->nb_streams; ++i)
      if (s_.format->streams[i]->codecpar->codec_id == AV_CODEC_ID_VORBIS) {
        index_ = static_cast<int>(i);
        break;
      }
    if (index_ < 0) return Fail("no Vorbis stream in it");
    const AVCodec* vorbis = avcodec_find_decoder(AV_CODEC_ID_VORBIS);
    s_.codec = avcodec_alloc_context3(vorbis);
    if (s_.codec == nullptr || avcodec_parameters_to_context(s_.codec, s_.format->streams[index_]->codecpar) < 0)
      return Fail("out of memory");
    if (int code = avcodec_open2(s_.codec, vorbis, nullptr); code < 0)
      return Fail("not an Ogg Vorbis stream (" + errorText(code) + ")");
    out_.channels = s_.codec->ch_layout.nb_channels;
    out_.frequency = s_.codec->sample_rate;
    if (out_.channels < 1 || out_.channels > 2)
      return Fail(std::to_string(out_.channels) + " channels; 1 or 2 are supported");
    if (out_.frequency < 1000 || out_.frequency > 192000)
      return Fail("a sample rate of " + std::to_string(out_.frequency) + " Hz is outside 1000..192000");
    // The rate is the same on both sides; the conversion is to 16-bit samples, interleaved in one
    // plane.
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, out_.channels);
    if (swr_alloc_set_opts2(&s_.resampler, &layout, AV_SAMPLE_FMT_S16, out_.frequency, &s_.codec->ch_layout,
                            s_.codec->sample_fmt, out_.frequency, 0, nullptr) < 0 ||
        swr_init(s_.resampler) < 0)
      return Fail("cannot convert its samples");
    return true;
  }

  void Decode() {
    while (av_read_frame(s_.format, s_.packet) >= 0) {
      bool ok = s_.packet->stream_index != index_ || Send(s_.packet);
      av_packet_unref(s_.packet);
      if (!ok) return;
    }
    // A null packet drains the frames the codec still holds. If that fails, the error is already
    // set and must not be overwritten below.
    if (!Send(nullptr)) return;
    if (out_.samples.empty()) Fail("no audio in the stream");
  }

  bool Send(const AVPacket* packet) {
    // A damaged packet is skipped, as a player would.
    if (avcodec_send_packet(s_.codec, packet) < 0 && packet != nullptr) return true;
    // One packet may give no frame or several; all are taken so that the codec accepts the next
    // packet.
    while (avcodec_receive_frame(s_.codec, s_.frame) == 0) {
      bool ok = Take(s_.frame);
      av_frame_unref(s_.frame);
      if (!ok) return false;
    }
    return true;
  }

  bool Take(const AVFrame* f) {
    if (f->ch_layout.nb_channels != out_.channels || f->sample_rate != out_.frequency)
      return Fail("its channels or rate change within the stream");
    // An upper bound, so the limit is checked twice: roughly before allocating, exactly after
    // converting. With a limit of 48000, 47000 frames held and room for 1024, the first check
    // passes (48024 against 52096) and the second refuses if all 1024 arrive.
    int room = swr_get_out_samples(s_.resampler, f->nb_samples);
    if (room <= 0) return true;
    std::size_t at = out_.samples.size(), width = static_cast<std::size_t>(out_.channels);
    if (at / width + static_cast<std::size_t>(room) > maxFrames_ + 4096)
      return Fail("longer than " + std::to_string(maxFrames_) + " frames");
    out_.samples.resize(at + static_cast<std::size_t>(room) * width);
    // Taken after the resize, which may move the samples.
    auto* into = reinterpret_cast<std::uint8_t*>(out_.samples.data() + at);
    int frames = swr_convert(s_.resampler, &into, room, const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
    // Trims to what was really written; a failed conversion (negative) adds nothing.
    out_.samples.resize(at + static_cast<std::size_t>(std::max(frames, 0)) * width);
    if (out_.samples.size() / width > maxFrames_) return Fail("longer than " + std::to_string(maxFrames_) + " frames");
    return true;
  }

  Session s_;
  std::size_t maxFrames_;
  int index_ = -1;
  DecodedSound out_;
};

}  // namespace

// The result holds its own samples, so `bytes` need only last for the call. Empty input comes back
// as an error.
DecodedSound SoundDecoder::DecodeOggVorbis(std::string_view bytes, std::size_t maxFrames) {
  QuietLibraryLog();
  return Decoder(bytes, maxFrames).Run();
}

}  // namespace Engine::Decode
