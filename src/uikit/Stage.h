#pragma once
// The UI's side of the screen: the root and the objects that have no parent
// yet, the stage camera that draws the tree (orthographic, on the UI layer,
// above the scene), the touches hit-tested against the tree each frame
// (clicks, drags and drops follow). Transitions and UI tweens run on the
// tween layer.
// Stage positions are pixels from the screen's top-left corner. Made on first
// use; the camera's object is kept across scene loads.
#include <memory>
#include <vector>

#include "engine/frame/FrameStep.h"
#include "engine/math/Vector2.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"

namespace Engine {
class Camera;
}

namespace UIKit {

class GObject;
class GRoot;
class StageRenderer;

class Stage {
 public:
  // The engine's layer of UI objects.
  static constexpr int kUILayer = 5;
  // Pixels a touch moves before a draggable object follows it.
  static constexpr float kDragThreshold = 5;

  static Stage& inst();
  static Stage* instIfExists();
  // Disposes every UI object and the stage; the next inst() starts afresh.
  static void Shutdown();
  // At the end of a run the stage and every package go, while the engine's
  // objects they refer to still exist (not at process exit, after them).
  static void ReleaseAtQuit();
  ~Stage();

  GRoot& root() { return *root_; }
  Engine::Camera* stageCamera() const;
  StageRenderer* renderer() const;

  int touchCount() const;
  // The touch's position, or the last one known when it is not down.
  Engine::Vector2 GetTouchPosition(int touchId) const;
  Engine::Vector2 touchPosition() const { return lastPosition_; }
  // Whether the pointer is over a touchable UI object.
  bool isTouchOnUI() const { return touchTarget() != nullptr; }
  GObject* touchTarget() const;
  // The top-most touchable object under a stage point, or null.
  GObject* HitTest(Engine::Vector2 stagePoint, const GObject* ignore = nullptr) const;

  void StartDrag(GObject* object, int touchId);
  void StopDrag(GObject* object);
  bool IsDragging(const GObject* object) const;

  // Objects without a parent.
  void AdoptLoose(std::unique_ptr<GObject> object);
  std::unique_ptr<GObject> TakeLoose(GObject* object);
  // From its parent or the loose objects.
  std::unique_ptr<GObject> Take(GObject* object);
  int looseCount() const { return static_cast<int>(loose_.size()); }

  // What the frame's input step does.
  void ReadInput();

  static void Bind(Reflect::ClassBuilder<Stage>& b);

 private:
  struct TouchState {
    int id = 0;
    bool down = false;
    Engine::Vector2 position{0, 0}, downPosition{0, 0};
    Reflect::Handle<GObject> target, dragCandidate, dragged;
    bool dragging = false;
  };
  Stage();
  void Begin(int id, Engine::Vector2 at);
  void Move(int id, Engine::Vector2 at);
  void End(int id, Engine::Vector2 at);
  TouchState* Find(int id);
  const TouchState* Find(int id) const;
  void MakeCamera();

  std::unique_ptr<GRoot> root_;
  std::vector<std::unique_ptr<GObject>> loose_;
  std::vector<TouchState> touches_;
  Engine::Vector2 lastPosition_{-1, -1};
  Reflect::Handle<Engine::Camera> camera_;
  Engine::FrameStep inputStep_;
};

}  // namespace UIKit
