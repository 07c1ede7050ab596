#pragma once
// A list of drawing commands recorded once and run later: by a camera at a
// point of its frame (Camera::AddCommandBuffer) or at once
// (ExecuteNow; Graphics.ExecuteCommandBuffer for scripts). Temporary textures are
// named; while taken, a temporary is also the global shader texture of its
// name. A null or empty-named target is the camera's target (the screen when
// run outside a camera). Temporaries a run leaves taken are released at its end.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "reflect/Handle.h"
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Engine {

class Material;
class Renderer;
class RenderTexture;
class Texture;

class CommandBuffer : public Reflect::RefCounted {
  REFLECT_CLASS(CommandBuffer, Reflect::RefCounted)
 public:
  // What a run draws into and with.
  struct Run {
    RenderTexture* cameraTarget = nullptr;
    Matrix4x4 worldToClip{1};
    std::map<std::string, RenderTexture*> temporaries;
    RenderTexture* Find(const std::string& name) const;
  };

  std::string name;

  void Clear() { commands_.clear(); }
  int sizeInCommands() const { return static_cast<int>(commands_.size()); }

  void SetRenderTarget(RenderTexture* target);
  void SetRenderTarget(const std::string& temporary);
  void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor);
  // Draws with the running camera's view (outside a camera, the renderer's
  // world space is clip space).
  void DrawRenderer(Renderer* renderer, Material* material, int shaderPass = 0);
  void Blit(Texture* source, RenderTexture* dest, Material* material = nullptr, int pass = -1);
  void Blit(const std::string& source, const std::string& dest, Material* material = nullptr, int pass = -1);
  void GetTemporaryRT(const std::string& temporary, int width, int height, int depth = 0);
  void ReleaseTemporaryRT(const std::string& temporary);
  void SetGlobalTexture(const std::string& property, Texture* texture);

  // Runs the commands into `run`'s targets.
  void Execute(Run& run) const;
  // Runs the commands now into the active target.
  void ExecuteNow() const;

  static void Bind(Reflect::ClassBuilder<CommandBuffer>& b);

 private:
  std::vector<std::function<void(Run&)>> commands_;
};

}  // namespace Engine
