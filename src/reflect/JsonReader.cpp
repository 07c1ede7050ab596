/*
 * Walks a Variant tree while recording the path from the top, so that an error can name the exact
 * entry. Each step down returns a new reader with a longer path, and the typed getters check the
 * kind before reading. Mismatches go through Expected to Fail, which throws a FieldError; Build
 * and Assign hand tree and path to RecordMapper.
 */
#include "reflect/JsonReader.h"

#include "reflect/FieldError.h"
#include "reflect/RecordMapper.h"

namespace Reflect {

namespace {

std::string join(const std::string& path, std::string_view key) {
  // No dot at the top: "" and "name" give "name", while "items[2]" and "name" give
  // "items[2].name".
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

}  // namespace

JsonReader JsonReader::operator[](std::string_view key) const {
  // Called only for its check that this is a map.
  Members();
  return JsonReader(tree_->Get(key), join(path_, key));
}

JsonReader JsonReader::Member(const VariantMap::value_type& member) const {
  return JsonReader(member.second, join(path_, member.first));
}

std::size_t JsonReader::Size() const {
  if (tree_->Kind() != VariantKind::List) Expected("list");
  return tree_->AsList().size();
}

JsonReader JsonReader::operator[](std::size_t index) const {
  // Size() rejects anything but a list first. Positions count from 0, unlike those in Convert's
  // element errors.
  if (index >= Size()) Fail("no item " + std::to_string(index));
  return JsonReader(tree_->AsList()[index], path_ + "[" + std::to_string(index) + "]");
}

const VariantMap& JsonReader::Members() const {
  if (tree_->Kind() != VariantKind::Map) Expected("object");
  return tree_->AsMap();
}

const std::string& JsonReader::String() const {
  if (tree_->Kind() != VariantKind::String) Expected("string");
  return tree_->AsString();
}

bool JsonReader::Bool() const {
  if (tree_->Kind() != VariantKind::Bool) Expected("boolean");
  return tree_->AsBool();
}

double JsonReader::Number() const {
  if (tree_->Kind() != VariantKind::Int && tree_->Kind() != VariantKind::Float) Expected("number");
  return tree_->AsFloat();
}

std::int64_t JsonReader::Integer() const {
  // Stricter than Convert: a whole float such as 3.0 is refused too.
  if (tree_->Kind() != VariantKind::Int) Expected("integer");
  return tree_->AsInt();
}

Variant JsonReader::Build(const TypeRef& type) const { return RecordMapper::Build(type, *tree_, path_); }

void JsonReader::Assign(const TypeInfo& type, void* self) const { RecordMapper::Assign(type, self, *tree_, path_); }

void JsonReader::Fail(const std::string& reason) const { throw FieldError(path_, reason); }

void JsonReader::Expected(std::string_view what) const {
  Fail(std::string(what) + " expected, got " + tree_->KindName());
}

}  // namespace Reflect
