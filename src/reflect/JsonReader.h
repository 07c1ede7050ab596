#pragma once
// One entry of a parsed JSON tree (Json::Parse) and the path that leads to it
// ("objects[0].components[1].fields"), for formats read entry by entry. Every
// fault throws FieldError naming that path, in the shape "string expected, got
// list"; registered fields go through RecordMapper with the same path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reflect/TypeInfo.h"
#include "reflect/Variant.h"

namespace Reflect {

class JsonReader {
 public:
  // `tree` must outlive the reader and every reader it hands out.
  explicit JsonReader(const Variant& tree, std::string path = "") : tree_(&tree), path_(std::move(path)) {}

  const Variant& Value() const { return *tree_; }
  const std::string& Path() const { return path_; }
  // Absent and null entries read the same: as not given.
  bool IsGiven() const { return !tree_->IsNil(); }

  // A member of an object; an absent key gives an entry that is not given.
  JsonReader operator[](std::string_view key) const;
  // Items of a list.
  std::size_t Size() const;
  JsonReader operator[](std::size_t index) const;

  const VariantMap& Members() const;
  // One of Members() as a reader; unlike operator[] it keeps apart members
  // that repeat a key.
  JsonReader Member(const VariantMap::value_type& member) const;
  const std::string& String() const;
  bool Bool() const;
  double Number() const;
  std::int64_t Integer() const;

  // The entry converted to what a field of `type` holds, or set into the
  // registered fields of `self`.
  Variant Build(const TypeRef& type) const;
  void Assign(const TypeInfo& type, void* self) const;

  [[noreturn]] void Fail(const std::string& reason) const;
  // Fails with "<what> expected, got <kind>".
  [[noreturn]] void Expected(std::string_view what) const;

 private:
  const Variant* tree_;
  std::string path_;
};

}  // namespace Reflect
