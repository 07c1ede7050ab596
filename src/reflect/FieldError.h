#pragma once
// A data tree whose entry does not fit the field it names; `Field` is the path
// from the top ("components[2].procedures[0]").
#include <stdexcept>
#include <string>

namespace Reflect {

class FieldError : public std::runtime_error {
 public:
  FieldError(std::string field, const std::string& reason)
      : std::runtime_error("field '" + field + "': " + reason), field_(std::move(field)) {}
  const std::string& Field() const { return field_; }

 private:
  std::string field_;
};

}  // namespace Reflect
