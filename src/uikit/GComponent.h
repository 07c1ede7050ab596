#pragma once
// A UI object with children, controllers and transitions. Children are found
// by name or index and drawn in index order, those with a higher sorting
// order last. With drawCallBatching on, its children's quads of one texture and
// material are drawn together where nothing of another kind lies between
// them on screen, so a form of many small pictures from one atlas costs one
// draw.
#include <memory>
#include <string>
#include <vector>

#include "uikit/GObject.h"

namespace UIKit {

class Controller;
class Transition;

class GComponent : public GObject {
  REFLECT_CLASS(GComponent, GObject)
 public:
  GComponent();
  ~GComponent() override;

  GComponent* asCom() override { return this; }

  int numChildren() const { return static_cast<int>(children_.size()); }
  // The child moves here from wherever it was; at the top when already here.
  GObject* AddChild(GObject* child);
  // Throws std::out_of_range for an index outside 0..numChildren.
  GObject* AddChildAt(GObject* child, int index);
  // Without dispose the child goes back to the stage, kept for later use.
  GObject* RemoveChild(GObject* child, bool dispose = false);
  GObject* RemoveChildAt(int index, bool dispose = false);
  // Children from `begin` up to `end` (-1: all of them).
  void RemoveChildren(int begin = 0, int end = -1, bool dispose = false);
  // Null when out of range or not found.
  GObject* GetChildAt(int index) const;
  GObject* GetChild(const std::string& name) const;
  // Walks child names separated by "."; null where a step finds nothing or
  // names something that is not a component before the last step.
  GObject* GetChildByPath(const std::string& path) const;
  int GetChildIndex(const GObject* child) const;
  void SetChildIndex(GObject* child, int index);

  Controller* AddController(const std::string& name, std::vector<std::string> pages);
  Controller* GetController(const std::string& name) const;
  Controller* GetControllerAt(int index) const;
  int numControllers() const { return static_cast<int>(controllers_.size()); }
  Transition* AddTransition(const std::string& name);
  Transition* GetTransition(const std::string& name) const;
  Transition* GetTransitionAt(int index) const;
  int numTransitions() const { return static_cast<int>(transitions_.size()); }

  bool drawCallBatching = false;
  // Whether a touch on its empty area hits it.
  bool opaque = true;

  // Children in drawing order.
  const std::vector<GObject*>& drawOrder() const;

  void Paint(Painter& painter, const Placement& toStage, float alpha) override;

  // A controller changed its page: gears follow.
  void ApplyController(Controller* controller);

  static void Bind(Reflect::ClassBuilder<GComponent>& b);

 protected:
  // Called when the children change their order or number.
  void OrderChanged() { orderDirty_ = true; }

 private:
  friend class GObject;
  friend class Stage;
  std::unique_ptr<GObject> Detach(GObject* child);

  std::vector<std::unique_ptr<GObject>> children_;
  std::vector<std::unique_ptr<Controller>> controllers_;
  std::vector<std::unique_ptr<Transition>> transitions_;
  mutable std::vector<GObject*> drawOrder_;
  mutable bool orderDirty_ = true;
};

}  // namespace UIKit
