#include "game/battle/SelectIntListValue.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

SelectIntListValue::SelectIntListValue() {
  Port("ValueList", ValueList);
  Port("SelectIndex", SelectIndex);
  Port("IsLoop", IsLoop);
  Port("AutoIncrementing", AutoIncrementing);
  Port("AutomaticDecline", AutomaticDecline);
  Port("returnValue", returnValue);
}

TaskStatus SelectIntListValue::OnUpdate() {
  const auto& list = ValueList->Value;
  const int length = static_cast<int>(list.size());
  const int i = SelectIndex->Value;
  if (length == 0) return TaskStatus::Failure;
  if (i >= length && !IsLoop->Value) return TaskStatus::Failure;
  // Outside the list (a negative index, or the length reached by a decline
  // under IsLoop) nothing can be read.
  if (i < 0 || i >= length) return TaskStatus::Failure;
  int n = i;
  if (AutoIncrementing->Value)
    n = i + 1 >= length && IsLoop->Value ? 0 : i + 1;
  else if (AutomaticDecline->Value)
    n = i - 1 < 0 ? length : i - 1;
  returnValue->Value = list[static_cast<std::size_t>(i)];
  SelectIndex->Value = n;
  return TaskStatus::Success;
}

}  // namespace Game::Runtime
