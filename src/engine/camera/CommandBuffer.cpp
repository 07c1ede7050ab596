/*
 * Each recording call appends a closure to commands_ and draws nothing itself; Execute plays the
 * closures back in order against a Run, which carries one playback's target, matrix and named
 * temporaries. Engine objects are captured as handles and resolved when the command runs, so what
 * matters is their state at playback. Commands share the active render target and the shader
 * globals, so their order counts: a temporary has to be taken before a later command names it.
 */
#include "engine/camera/CommandBuffer.h"

#include "engine/camera/Renderer.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/log/Debug.h"

namespace Engine {

// An unknown name is logged and falls back to the camera's target, so the rest of the list still
// runs.
RenderTexture* CommandBuffer::Run::Find(const std::string& name) const {
  if (name.empty()) return cameraTarget;
  auto it = temporaries.find(name);
  if (it == temporaries.end()) {
    Debug::LogError("CommandBuffer: no temporary render texture named '" + name + "' is taken");
    return cameraTarget;
  }
  return it->second;
}

void CommandBuffer::SetRenderTarget(RenderTexture* target) {
  Reflect::Handle<RenderTexture> handle(target);
  // Decided while recording, so that asking for the camera's target stays distinct from a handle
  // that yields null at playback.
  bool camera = target == nullptr;
  commands_.push_back([handle, camera](Run& run) {
    RenderTexture::SetActive(camera ? run.cameraTarget : handle.Get());
  });
}

void CommandBuffer::SetRenderTarget(const std::string& temporary) {
  commands_.push_back([temporary](Run& run) { RenderTexture::SetActive(run.Find(temporary)); });
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor) {
  // Clears whichever target is active when the command runs, so a SetRenderTarget meant for it has
  // to be recorded earlier.
  commands_.push_back([=](Run&) { GL::Clear(clearDepth, clearColor, backgroundColor); });
}

void CommandBuffer::DrawRenderer(Renderer* renderer, Material* material, int shaderPass) {
  Reflect::Handle<Renderer> r(renderer);
  Reflect::Handle<Material> m(material);
  commands_.push_back([r, m, shaderPass](Run& run) {
    // Both handles are resolved on every run. The game object is tested too because Draw reads the
    // renderer's transform.
    if (r.Get() != nullptr && r.Get()->gameObject() != nullptr) r.Get()->Draw(m.Get(), shaderPass, run.worldToClip);
  });
}

void CommandBuffer::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
  Reflect::Handle<Texture> s(source);
  Reflect::Handle<RenderTexture> d(dest);
  Reflect::Handle<Material> m(material);
  bool camera = dest == nullptr;
  commands_.push_back([=](Run& run) {
    Graphics::Blit(s.Get(), camera ? run.cameraTarget : d.Get(), m.Get(), pass);
  });
}

void CommandBuffer::Blit(const std::string& source, const std::string& dest, Material* material, int pass) {
  Reflect::Handle<Material> m(material);
  // Find treats both names alike, so an empty source reads from the camera's target just as an
  // empty destination draws into it.
  commands_.push_back([=](Run& run) { Graphics::Blit(run.Find(source), run.Find(dest), m.Get(), pass); });
}

void CommandBuffer::GetTemporaryRT(const std::string& temporary, int width, int height, int depth) {
  // The label takes the buffer's name at recording time; renaming the buffer later does not change
  // commands already recorded.
  commands_.push_back([=, where = "CommandBuffer '" + name + "'"](Run& run) {
    RenderTexture*& slot = run.temporaries[temporary];
    // Taking a name twice gives the first texture back before the slot is overwritten, since the
    // map would otherwise lose the only pointer the run has to it.
    if (slot != nullptr) RenderTexture::ReleaseTemporary(slot);
    slot = RenderTexture::GetTemporaryAt(width, height, depth, RenderTextureFormat::Default, 1, where);
    Shader::SetGlobalTexture(temporary, slot);
  });
}

void CommandBuffer::ReleaseTemporaryRT(const std::string& temporary) {
  commands_.push_back([temporary](Run& run) {
    auto it = run.temporaries.find(temporary);
    // Releasing a name that is not taken does nothing and, unlike Find, logs nothing.
    if (it == run.temporaries.end()) return;
    RenderTexture::ReleaseTemporary(it->second);
    // Cleared so that shaders do not go on sampling a texture that has been given back.
    Shader::SetGlobalTexture(temporary, nullptr);
    run.temporaries.erase(it);
  });
}

void CommandBuffer::SetGlobalTexture(const std::string& property, Texture* texture) {
  Reflect::Handle<Texture> t(texture);
  commands_.push_back([property, t](Run&) { Shader::SetGlobalTexture(property, t.Get()); });
}

void CommandBuffer::Execute(Run& run) const {
  for (const auto& command : commands_) command(run);
  // Gives back what the list took and did not release. With "a" and "b" taken and only "a"
  // released, just "b" is left here.
  for (auto& [temporary, texture] : run.temporaries) {
    RenderTexture::ReleaseTemporary(texture);
    Shader::SetGlobalTexture(temporary, nullptr);
  }
  run.temporaries.clear();
}

void CommandBuffer::ExecuteNow() const {
  Run run;
  // Read before the first command runs, because commands may change the active target. worldToClip
  // keeps its identity default.
  run.cameraTarget = RenderTexture::active();
  Execute(run);
}

void CommandBuffer::Bind(Reflect::ClassBuilder<CommandBuffer>& b) {
  using Self = CommandBuffer;
  b.Constructor<>();
  // The casts pick one overload each. The default arguments are repeated from the header and have
  // to be changed together with it.
  b.Field("name", &Self::name)
      .Property("sizeInCommands", &Self::sizeInCommands)
      .Method("Clear", &Self::Clear)
      .Method("SetRenderTarget", static_cast<void (Self::*)(RenderTexture*)>(&Self::SetRenderTarget), {"target"})
      .Method("SetRenderTarget", static_cast<void (Self::*)(const std::string&)>(&Self::SetRenderTarget),
              {"temporary"})
      .Method("ClearRenderTarget", &Self::ClearRenderTarget, {"clearDepth", "clearColor", "backgroundColor"})
      .Method("DrawRenderer", &Self::DrawRenderer, {"renderer", "material", {"shaderPass", 0}})
      .Method("Blit", static_cast<void (Self::*)(Texture*, RenderTexture*, Material*, int)>(&Self::Blit),
              {"source", "dest", {"material", nullptr}, {"pass", -1}})
      .Method("Blit",
              static_cast<void (Self::*)(const std::string&, const std::string&, Material*, int)>(&Self::Blit),
              {"source", "dest", {"material", nullptr}, {"pass", -1}})
      .Method("GetTemporaryRT", &Self::GetTemporaryRT, {"temporary", "width", "height", {"depth", 0}})
      .Method("ReleaseTemporaryRT", &Self::ReleaseTemporaryRT, {"temporary"})
      .Method("SetGlobalTexture", &Self::SetGlobalTexture, {"property", "texture"})
      .StaticExtension<Graphics>("ExecuteCommandBuffer", +[](CommandBuffer* buffer) {
        if (buffer != nullptr) buffer->ExecuteNow();
      }, {"buffer"});
}

}  // namespace Engine
