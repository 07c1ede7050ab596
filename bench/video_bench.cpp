// A 720p video decoded through VideoPlayer (its worker decodes, the main
// thread takes the pictures at the end of each frame, uploads the latest one's
// planes and draws its colours into the player's texture on the headless
// device) against FFmpeg's own decode loop over the same file, with the same
// decoder threads and no conversion. The player runs with a playback speed so
// high that every frame takes all that is decoded, so its time is the time to
// get the whole file through, up to its last picture read back from its
// texture; its main thread sleeps half a millisecond between frames, as a
// paced game's does. Prints the player's throughput as a fraction of the bare
// loop's, from the medians.
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "MedianReporter.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/render/RenderDevice.h"
#include "engine/player/Player.h"
#include "engine/video/VideoPlayer.h"
#include "game/ClientLayers.h"

namespace {

constexpr int kPictures = 60;

std::string& videoFile() {
  static std::string file;
  return file;
}

long DecodeWithFfmpeg(const std::string& file) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) std::abort();
  avformat_find_stream_info(format, nullptr);
  const AVCodec* decoder = nullptr;
  int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  AVCodecContext* codec = avcodec_alloc_context3(decoder);
  avcodec_parameters_to_context(codec, format->streams[index]->codecpar);
  codec->thread_count = 0;
  avcodec_open2(codec, decoder, nullptr);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  long pictures = 0;
  auto drain = [&] {
    while (avcodec_receive_frame(codec, frame) == 0) {
      ++pictures;
      av_frame_unref(frame);
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == index) {
      avcodec_send_packet(codec, packet);
      drain();
    }
    av_packet_unref(packet);
  }
  avcodec_send_packet(codec, nullptr);
  drain();
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return pictures;
}

void FfmpegDecodeLoop(benchmark::State& state) {
  long pictures = 0;
  for (auto _ : state) pictures += DecodeWithFfmpeg(videoFile());
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
}
BENCHMARK(FfmpegDecodeLoop)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void ThroughVideoPlayer(benchmark::State& state) {
  Engine::Player engine({.fixedDt = 0.02, .unpaced = true});
  auto* object = new Engine::GameObject("video");
  auto* video = object->AddComponent<Engine::VideoPlayer>();
  video->audioOutputMode = Engine::VideoAudioOutputMode::None;
  video->renderMode = Engine::VideoRenderMode::APIOnly;
  video->SetPlaybackSpeed(10000);
  video->SetUrl(videoFile());
  bool ended = false;
  video->loopPointReached = [&](Engine::VideoPlayer*) { ended = true; };
  long shown = 0;
  for (auto _ : state) {
    ended = false;
    video->Play();
    // A game's main thread sleeps between frames; spinning would only take a
    // core from the decoder.
    while (!ended) {
      engine.RunFrame();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    shown += video->frame() + 1;
    // The last picture is in the texture only once the device has drawn it.
    auto* picture = dynamic_cast<Engine::RenderTexture*>(video->texture());
    if (picture == nullptr) {
      state.SkipWithError("the picture was not drawn on the device");
      break;
    }
    Engine::RenderTexture::SetActive(picture);
    benchmark::DoNotOptimize(Engine::Render::RenderDevice::ReadPixels(0, 0, 1, 1));
    Engine::RenderTexture::SetActive(nullptr);
    video->Stop();
  }
  state.counters["shown/s"] = benchmark::Counter(static_cast<double>(shown), benchmark::Counter::kIsRate);
}
BENCHMARK(ThroughVideoPlayer)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  Game::Runtime::RegisterClientLayers();
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("video_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  videoFile() = (folder / "720p.webm").string();
  std::string make = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=1280x720:rate=30 -frames:v " +
                     std::to_string(kPictures) + " -c:v libvpx -deadline realtime -cpu-used 8 -b:v 2M '" + videoFile() + "'";
  if (std::system(make.c_str()) != 0) {
    std::fprintf(stderr, "video_bench: ffmpeg could not make the test video\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  Engine::GraphicsDevice::Start(64, 64);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  Engine::GraphicsDevice::Stop();
  if (reporter.median.contains("FfmpegDecodeLoop") && reporter.median.contains("ThroughVideoPlayer"))
    std::printf("%d pictures of 1280x720 (VP8): the video player gets them through at %.2fx the speed of FFmpeg's decode loop\n",
                kPictures, reporter.median["FfmpegDecodeLoop"] / reporter.median["ThroughVideoPlayer"]);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
