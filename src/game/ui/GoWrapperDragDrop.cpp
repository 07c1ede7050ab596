/*
 * Runs one drag at a time with a single reusable agent. StartDragEx stores the payload and puts
 * the agent on the root; from there either Cancel discards the payload or OnDragEnd delivers it.
 * Being on the root is the only sign that a drag is running, so both endings take the agent off
 * it.
 */
#include "game/ui/GoWrapperDragDrop.h"

#include <limits>

#include "game/ui/UIViewExtension.h"
#include "uikit/EventContext.h"
#include "uikit/EventListener.h"
#include "uikit/GGraph.h"
#include "uikit/GRoot.h"
#include "uikit/Stage.h"
#include "uikit/UIObjectFactory.h"

namespace Game::Runtime {

GoWrapperDragDrop* GoWrapperDragDrop::inst() {
  if (_inst == nullptr) _inst = new GoWrapperDragDrop();
  return _inst;
}

// Asking for the agent creates it when the handle is empty, and dragging() does so too. A payload
// left from a drag with the previous agent is dropped.
UIKit::GGraph* GoWrapperDragDrop::dragAgent() {
  if (UIKit::GGraph* agent = _agent.Get()) return agent;
  auto* agent = UIKit::UIObjectFactory::New<UIKit::GGraph>();
  agent->name = "DragDropAgent";
  agent->SetTouchable(false);
  agent->SetDraggable(true);
  agent->SetSize(100, 100);
  agent->SetPivot(0, 0.5f, true);
  agent->SetSortingOrder(std::numeric_limits<int>::max());
  agent->onDragEnd().Add([this](UIKit::EventContext& context) { OnDragEnd(context); });
  UIViewExtension::SetGoWrapperTarget(agent, nullptr);
  _agent = agent;
  _sourceData.reset();
  return agent;
}

bool GoWrapperDragDrop::dragging() { return dragAgent()->parent() != nullptr; }

void GoWrapperDragDrop::StartDragEx(const std::any& sourceData, int touchPointID) {
  UIKit::Stage& stage = UIKit::Stage::inst();
  if (stage.touchCount() == 0 || dragging()) return;
  UIKit::GGraph* agent = dragAgent();
  // Stored after dragAgent(), which clears the payload when it makes a new agent.
  _sourceData = sourceData;
  UIKit::GRoot& root = UIKit::GRoot::inst();
  root.AddChild(agent);
  agent->SetPositionVector(root.GlobalToLocal(stage.GetTouchPosition(touchPointID)));
  agent->StartDrag(touchPointID);
}

void GoWrapperDragDrop::Cancel() {
  if (!dragging()) return;
  UIKit::GGraph* agent = dragAgent();
  agent->StopDrag();
  UIKit::GRoot::inst().RemoveChild(agent);
  _sourceData.reset();
}

void GoWrapperDragDrop::OnDragEnd(UIKit::EventContext&) {
  if (!dragging()) return;
  UIKit::GRoot& root = UIKit::GRoot::inst();
  root.RemoveChild(dragAgent());
  // The payload is taken out and the agent removed before any listener runs, so a listener may
  // start a new drag without its payload being lost here.
  std::any sourceData = std::exchange(_sourceData, {});
  // Climbs from the touched object to the root, passing over objects that are no components and
  // components without drop listeners; if none is found, the payload is discarded.
  for (UIKit::GObject* at = root.touchTarget(); at != nullptr; at = at->parent()) {
    UIKit::GComponent* component = at->asCom();
    if (component == nullptr || component->onDrop().isEmpty()) continue;
    UIKit::EventContext drop{.sender = component, .initiator = component, .data = Reflect::Variant(sourceData)};
    component->onDrop().Call(drop);
    return;
  }
}

void GoWrapperDragDrop::Bind(Reflect::ClassBuilder<GoWrapperDragDrop>& b) {
  using Self = GoWrapperDragDrop;
  b.StaticProperty("inst", &Self::inst)
      .Property("dragAgent", +[](const Self& self) { return const_cast<Self&>(self).dragAgent(); })
      .Property("dragging", +[](const Self& self) { return const_cast<Self&>(self).dragging(); })
      .Method("StartDragEx", &Self::StartDragEx, {"sourceData", "touchPointID"})
      .Method("Cancel", &Self::Cancel);
}

}  // namespace Game::Runtime
