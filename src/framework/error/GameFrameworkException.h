#pragma once
// A misuse of the framework (an FSM started twice, a missing helper, a duplicate
// event handler...): the message says what was wrong.
#include <stdexcept>

namespace Framework {

class GameFrameworkException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Framework
