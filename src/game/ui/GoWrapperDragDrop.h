#pragma once
// Drags a 3D object across the UI: one shared agent, a placeholder graph over
// everything, that follows a touch and, when the drag ends, hands the drag's
// payload to the drop listeners of the first component under the touch.
// Scripts put the dragged object into `dragAgent` with SetGoWrapperTarget.
#include <any>

#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "reflect/Object.h"

namespace UIKit {
class GGraph;
struct EventContext;
}  // namespace UIKit

namespace Game::Runtime {

class GoWrapperDragDrop : public Reflect::Object {
  REFLECT_CLASS(GoWrapperDragDrop, Reflect::Object)
 public:
  static GoWrapperDragDrop* inst();

  // Made again when the toolkit's stage was shut down since.
  UIKit::GGraph* dragAgent();
  // True while the agent is on the root.
  bool dragging();
  // Ignored without a touch on the stage, or while a drag runs.
  void StartDragEx(const std::any& sourceData, int touchPointID);
  void Cancel();

  static void Bind(Reflect::ClassBuilder<GoWrapperDragDrop>& b);

 private:
  GoWrapperDragDrop() = default;
  void OnDragEnd(UIKit::EventContext& context);

  Reflect::Handle<UIKit::GGraph> _agent;
  std::any _sourceData;
  // Never deleted: it lives to the end of the process, past the class
  // registry's own statics, which its destruction would need.
  static inline GoWrapperDragDrop* _inst = nullptr;
};

}  // namespace Game::Runtime
