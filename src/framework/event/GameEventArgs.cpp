#include "framework/event/GameEventArgs.h"

#include <cstdint>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "reflect/ClassBuilder.h"

namespace Framework {
namespace {

std::uint32_t fnv1a(const char* text) {
  std::uint32_t hash = 2166136261u;
  for (const char* c = text; *c != '\0'; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
  return hash;
}

struct Ids {
  std::mutex mutex;
  std::unordered_map<int, std::type_index> owners;
};

}  // namespace

int GameEventArgs::AssignId(const std::type_info& type) {
  static Ids ids;
  std::lock_guard lock(ids.mutex);
  // Two names that hash alike move the later class on to the next free id, so
  // ids never collide even though they come from a hash.
  int id = static_cast<int>(fnv1a(type.name()));
  for (;;) {
    auto [it, inserted] = ids.owners.try_emplace(id, type);
    if (inserted || it->second == std::type_index(type)) return id;
    id = static_cast<int>(static_cast<std::uint32_t>(id) + 1u);
  }
}

void GameEventArgs::Bind(Reflect::ClassBuilder<GameEventArgs>& b) { b.Property("Id", &GameEventArgs::Id); }

}  // namespace Framework
