#pragma once
// Collects what the UI tree draws in one frame, as textured quads in stage
// pixels, and draws it: consecutive quads of one texture and material become
// one mesh and one draw. Inside a batching component, a quad also joins an
// earlier run of its kind when nothing of another kind drawn between them
// overlaps it, so the picture stays the same with fewer draws.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace Engine {
class Material;
class Mesh;
class Texture;
}  // namespace Engine

namespace UIKit {

class Painter {
 public:
  enum class Kind { Image, Text, BitmapText };
  struct Key {
    Engine::Texture* texture = nullptr;
    Kind kind = Kind::Image;
    Engine::Color outline{0, 0, 0, 1};
    bool operator==(const Key& o) const;
  };
  // A draw of its own between the quads (an engine object shown in the UI);
  // it gets the stage-to-clip matrix.
  using CustomDraw = std::function<void(const Engine::Matrix4x4& stageToClip)>;

  Painter();
  ~Painter();

  void Clear();
  // `rect` in stage pixels (top-left origin); `uv` in the texture, bottom-left origin.
  void AddQuad(const Key& key, const Engine::Rect& rect, const Engine::Rect& uv, const Engine::Color& color);
  void AddCustom(CustomDraw draw);
  // False when already inside a batching region (the outer one rules).
  bool BeginBatching();
  void EndBatching();

  // Draws everything into the active target of `width` x `height` pixels;
  // with `merge` off every quad is a draw of its own. Returns the draws made.
  int Draw(int width, int height, bool merge = true);
  int quadCount() const { return static_cast<int>(quads_.size()); }

 private:
  struct Quad {
    Key key;
    Engine::Rect rect, uv;
    Engine::Color color;
    int custom = -1;  // index into customs_ for a custom draw
  };
  void Reorder(std::size_t begin, std::size_t end);
  void DrawRun(std::size_t begin, std::size_t end, const Engine::Matrix4x4& stageToClip);
  Engine::Material* MaterialFor(const Key& key);

  std::vector<Quad> quads_;
  std::vector<CustomDraw> customs_;
  int batchingDepth_ = 0;
  std::size_t batchingStart_ = 0;
  std::vector<Quad> scratch_;
  std::vector<std::unique_ptr<Engine::Mesh>> meshes_;
  std::size_t meshesUsed_ = 0;
  std::unique_ptr<Engine::Material> image_, text_, bitmapText_;
};

}  // namespace UIKit
