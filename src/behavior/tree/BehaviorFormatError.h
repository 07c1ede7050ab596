#pragma once
// A behavior asset that cannot be read. The message names the asset, the task
// (its name and place in the tree) and the field:
//   "behavior/patrol.asset: task 'Wait' at root.children[1]: field 'root.children[1].inputs.waitTime': ...".
#include <stdexcept>

namespace Behavior {

class BehaviorFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Behavior
