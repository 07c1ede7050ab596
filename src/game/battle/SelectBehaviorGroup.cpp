#include "game/battle/SelectBehaviorGroup.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

SelectBehaviorGroup::SelectBehaviorGroup() {
  Port("GroupList", GroupList);
  Port("SelectIndex", SelectIndex);
  Port("AutoIncrementing", AutoIncrementing);
  Port("AutomaticDecline", AutomaticDecline);
  Port("returnGroupID", returnGroupID);
}

TaskStatus SelectBehaviorGroup::OnUpdate() {
  const auto& list = GroupList->Value;
  const int length = static_cast<int>(list.size());
  const int i = SelectIndex->Value;
  // A negative index (set by hand, or by a decline past the front) reads nothing.
  if (i >= length || i < 0) return TaskStatus::Failure;
  int n = i;
  if (AutoIncrementing->Value)
    n = i + 1 >= length ? 0 : i + 1;
  else if (AutomaticDecline->Value)
    n = i - 1 < 0 ? length : i - 1;
  returnGroupID->Value = list[static_cast<std::size_t>(i)];
  SelectIndex->Value = n;
  return TaskStatus::Success;
}

}  // namespace Game::Runtime
