#pragma once
// A floating number drawn as text in the world: it turns to face the camera,
// rises from `start` towards `end` and shrinks from `fSize` to 24 points, one
// point a frame at ordinary frame rates; near `end` its object switches off.
#include "engine/camera/Camera.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/text/TextMesh.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class HurtText : public Engine::MonoBehaviour {
  REFLECT_CLASS(HurtText, Engine::MonoBehaviour)
 public:
  Engine::Vector3 start{0, 0.7f, 0};
  Engine::Vector3 end{0, 1.2f, 0};
  float flySpeed = 0.5f;  // units a second
  float flySpeed2 = 3;    // points a second, before the size is truncated
  int fSize = 36;
  Reflect::Handle<Engine::Camera> camera;
  Reflect::Handle<Engine::TextMesh> tMesh;

  static void Bind(Reflect::ClassBuilder<HurtText>& b);

 protected:
  void Start() override;
  void Update() override;

 private:
  void FaceCamera();
};

}  // namespace Game::Runtime
