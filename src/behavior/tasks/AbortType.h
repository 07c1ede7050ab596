#pragma once
// When a composite looks again at its conditionals while a task after them runs:
// Self while one of its own later children runs, LowerPriority while a later
// sibling branch of its parent runs.
namespace Behavior {

enum class AbortType { None = 0, Self = 1, LowerPriority = 2, Both = 3 };

inline bool AbortsSelf(AbortType t) { return t == AbortType::Self || t == AbortType::Both; }
inline bool AbortsLowerPriority(AbortType t) { return t == AbortType::LowerPriority || t == AbortType::Both; }

}  // namespace Behavior
