#pragma once
// What a task answers each update, and what a tree reports once it ran.
namespace Behavior {

enum class TaskStatus { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

}  // namespace Behavior
