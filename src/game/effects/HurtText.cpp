/*
 * Start puts the text at its first position and size and looks up the camera and the mesh; each
 * Update then turns it, moves it and shrinks its font by one step. A null camera skips only the
 * turning, a null mesh only the sizing.
 */
#include "game/effects/HurtText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Time.h"

namespace Game::Runtime {

namespace {
float MoveTowards(float current, float target, float maxDelta) {
  // Landing on the target when it is within one step prevents overshooting it and swinging back.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

void HurtText::Start() {
  camera = Engine::Camera::main();
  transform()->SetLocalPosition(start);
  tMesh = gameObject()->GetComponent<Engine::TextMesh>();
  if (Engine::TextMesh* mesh = tMesh.Get()) mesh->SetFontSize(fSize);
}

void HurtText::Update() {
  const float dt = Engine::Time::deltaTime();
  FaceCamera();
  Engine::Transform* t = transform();
  const Engine::Vector3 moved = Engine::Vector3Math::MoveTowards(t->localPosition(), end, flySpeed * dt);
  t->SetLocalPosition(moved);
  // With the default fields the text covers 0.4 of its 0.5 units before this holds, which takes
  // about 0.8 s.
  if (Engine::Vector3Math::Distance(moved, end) < 0.1f) gameObject()->SetActive(false);
  if (Engine::TextMesh* mesh = tMesh.Get())
    mesh->SetFontSize(static_cast<int>(MoveTowards(static_cast<float>(mesh->fontSize()), 24, flySpeed2 * dt)));
}

// A text mesh reads along its object's x and faces -z: looking at the camera
// and then half a turn more shows its front to the camera.
void HurtText::FaceCamera() {
  Engine::Camera* cam = camera.Get();
  if (cam == nullptr) return;
  Engine::Transform* t = transform();
  const Engine::Vector3 at = cam->transform()->position();
  // Aiming at the camera's x and z but at the text's own height turns it about the vertical only,
  // so it stays upright.
  t->LookAt(Engine::Vector3{at.x, t->position().y, at.z});
  t->Rotate(Engine::Vector3{0, 180, 0});
}

void HurtText::Bind(Reflect::ClassBuilder<HurtText>& b) {
  using Self = HurtText;
  b.Field("start", &Self::start)
      .Field("end", &Self::end)
      .Field("flySpeed", &Self::flySpeed)
      .Field("flySpeed2", &Self::flySpeed2)
      .Field("fSize", &Self::fSize)
      .Field("camera", &Self::camera)
      .Field("tMesh", &Self::tMesh);
}

}  // namespace Game::Runtime
