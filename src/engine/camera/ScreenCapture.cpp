/*
 * Holds screenshot requests and the recording settings in one process-wide record and serves both
 * from a single player-loop step. The first request registers that step, so a run that asks for no
 * picture has none. On a frame with work to do, the screen is read and encoded once, and the same
 * PNG bytes go to each queued file and to the recording folder.
 */
#include "engine/camera/ScreenCapture.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/files/AtomicFile.h"
#include "engine/files/FileError.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderDevice.h"

namespace Engine {
namespace {

struct Capture {
  std::vector<std::string> screenshots;
  std::string folder;
  int every = 1;
  std::optional<FrameStep> step;
};

// Allocated once and never deleted, so the record and the step it holds are not destroyed at exit.
Capture& capture() {
  static auto* c = new Capture();
  return *c;
}

// A FileError is logged and goes no further, so one unwritable path does not keep the other
// pictures from being written.
void write(const std::filesystem::path& path, const Reflect::Bytes& png) {
  try {
    AtomicFile::Write(path, png);
  } catch (const FileError& e) {
    Debug::LogError(std::string("ScreenCapture: ") + e.what());
  }
}

void takePictures() {
  Capture& c = capture();
  long frame = Time::frameCount();
  // With `every` at 30, frames 0, 30 and 60 are recorded. Record refuses values below 1, so this
  // never divides by zero.
  bool recorded = !c.folder.empty() && frame % c.every == 0;
  if (c.screenshots.empty() && !recorded) return;
  Reflect::Bytes png = ScreenCapture::EncodeScreen();
  // Leaves the queue as it is, so the requests wait for a frame that can be encoded.
  if (png.empty()) return;
  for (const std::string& file : c.screenshots) write(file, png);
  c.screenshots.clear();
  if (!recorded) return;
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06ld.png", frame);
  write(std::filesystem::path(c.folder) / name, png);
}

void ensureStep() {
  Capture& c = capture();
  if (!c.step) c.step = PlayerLoop::AddStep(FramePhase::Render, FrameStepOrder::ScreenCapture, "ScreenCapture", takePictures);
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& filename) {
  ensureStep();
  capture().screenshots.push_back(filename);
}

void ScreenCapture::Record(const std::string& folder, int every) {
  // Refused before anything changes, so a recording already running goes on.
  if (every < 1) throw std::invalid_argument("ScreenCapture.Record: every must be 1 or more, got " + std::to_string(every));
  ensureStep();
  capture().folder = folder;
  capture().every = every;
}

Reflect::Bytes ScreenCapture::EncodeScreen() {
  if (!Render::RenderDevice::IsOpen()) return {};
  int w = Render::RenderDevice::ScreenWidth(), h = Render::RenderDevice::ScreenHeight();
  RenderTexture* previous = RenderTexture::active();
  RenderTexture::SetActive(nullptr);
  Texture2D picture(w, h, TextureFormat::RGBA32);
  picture.ReadPixels(Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
  RenderTexture::SetActive(previous);
  return picture.EncodeToPNG();
}

void ScreenCapture::Bind(Reflect::ClassBuilder<ScreenCapture>& b) {
  b.StaticMethod("CaptureScreenshot", &ScreenCapture::CaptureScreenshot, {"filename"});
}

}  // namespace Engine
