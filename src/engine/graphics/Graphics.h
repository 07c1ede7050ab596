#pragma once
// Drawing without a camera: copies between textures through a material, and
// a mesh drawn at once.
#include "engine/math/Matrix4x4.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

class Graphics {
 public:
  // Draws `source` over all of `dest` (null: the screen), which becomes the
  // active target. Without a material the texels are copied; with one,
  // `source` is its _MainTex and `pass` (-1: every pass in order) draws a
  // quad covering the target.
  static void Blit(Texture* source, RenderTexture* dest);
  static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass = -1);

  // Draws `mesh` into the active target with `objectToClip` as MATRIX_MVP.
  // A mesh that cannot be drawn is logged as an error and skipped.
  static void DrawMeshNow(Mesh* mesh, const Matrix4x4& objectToClip, Material* material, int pass = 0);

  static void Bind(Reflect::ClassBuilder<Graphics>& b);
};

}  // namespace Engine
