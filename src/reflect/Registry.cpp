/*
 * Holds the set of types behind Registry's templates. Add creates a TypeInfo, refuses a full name
 * already taken and files it by name and in order; Find and Types read those two indexes.
 */
#include "reflect/Registry.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Reflect {
namespace {

struct Store {
  // Each TypeInfo has its own allocation, so the pointers kept in TypeSlot, in derived types and
  // in the indexes stay valid as this vector grows.
  std::vector<std::unique_ptr<TypeInfo>> owned;
  std::vector<const TypeInfo*> ordered;
  std::unordered_map<std::string, const TypeInfo*> byName;
};

Store& store() {
  static Store s;
  return s;
}

}  // namespace

TypeInfo& Registry::Add(std::string_view ns, std::string_view name, TypeCategory category, const TypeInfo* base) {
  Store& s = store();
  auto info = std::make_unique<TypeInfo>(std::string(ns), std::string(name), category, base);
  // Registering the same C++ type again stops at its TypeSlot, so a clash here means two types
  // share a name.
  if (s.byName.contains(info->FullName()))
    throw std::logic_error("two C++ types registered as " + info->FullName());
  TypeInfo& ref = *info;
  s.byName.emplace(ref.FullName(), &ref);
  s.ordered.push_back(&ref);
  s.owned.push_back(std::move(info));
  return ref;
}

const TypeInfo* Registry::Find(std::string_view fullName) {
  Store& s = store();
  auto it = s.byName.find(std::string(fullName));
  return it == s.byName.end() ? nullptr : it->second;
}

std::span<const TypeInfo* const> Registry::Types() { return store().ordered; }

}  // namespace Reflect
