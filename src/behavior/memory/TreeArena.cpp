/*
 * Carves blocks one after another from chunks while a scope is open on the thread, and takes them
 * singly from the heap otherwise. The header before each block tells Free which of the two it was.
 * Space in a chunk is not reused; the chunk is freed whole when its `live` count reaches zero.
 */
#include "behavior/memory/TreeArena.h"

#include <algorithm>
#include <new>

namespace Behavior {

struct TreeArena::Chunk {
  std::size_t used;
  std::size_t capacity;
  // Blocks handed out and not yet freed, plus one while a scope carves from it.
  std::size_t live;
};

namespace {

using Chunk = TreeArena::Chunk;

// Every block is preceded by its chunk (null for a heap block), padded so
// the block keeps the heap's alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kFirstChunk = 2048;

// The innermost open scope of this thread; scopes and Outside objects save and restore it, so they
// must end in reverse order of their start.
thread_local TreeArena::Scope* current = nullptr;

// Rounds up to a multiple of the header size: with 16, 20 becomes 32 and 32 stays.
std::size_t RoundUp(std::size_t n) { return (n + kHeader - 1) / kHeader * kHeader; }

char* Data(Chunk* c) { return reinterpret_cast<char*>(c) + RoundUp(sizeof(Chunk)); }

void Release(Chunk* c) noexcept {
  if (--c->live == 0) ::operator delete(c);
}

Chunk* NewChunk(std::size_t atLeast, std::size_t previous) {
  // Chunks at least double, 2048 then 4096, and a larger block gets a chunk that fits it.
  const std::size_t capacity = std::max({atLeast, kFirstChunk, previous * 2});
  auto* c = static_cast<Chunk*>(::operator new(RoundUp(sizeof(Chunk)) + capacity));
  c->used = 0;
  c->capacity = capacity;
  // The scope's own hold, which keeps the chunk while blocks are freed during building.
  c->live = 1;
  return c;
}

}  // namespace

TreeArena::Scope::Scope() : outer_(current) { current = this; }

TreeArena::Scope::~Scope() {
  if (chunk_ != nullptr) Release(chunk_);
  current = outer_;
}

TreeArena::Outside::Outside() : held_(current) { current = nullptr; }

TreeArena::Outside::~Outside() { current = held_; }

void* TreeArena::Allocate(std::size_t size) {
  const std::size_t total = kHeader + RoundUp(size);
  Scope* scope = current;
  Chunk* chunk = nullptr;
  char* block;
  if (scope == nullptr) {
    block = static_cast<char*>(::operator new(total));
  } else {
    chunk = scope->chunk_;
    if (chunk == nullptr || chunk->capacity - chunk->used < total) {
      Chunk* fresh = NewChunk(total, chunk != nullptr ? chunk->capacity : 0);
      // Dropped only after the new chunk exists, so a failed allocation leaves the scope as it
      // was.
      if (chunk != nullptr) Release(chunk);
      scope->chunk_ = chunk = fresh;
    }
    block = Data(chunk) + chunk->used;
    chunk->used += total;
    ++chunk->live;
  }
  *reinterpret_cast<Chunk**>(block) = chunk;
  return block + kHeader;
}

void TreeArena::Free(void* block) noexcept {
  if (block == nullptr) return;
  char* start = static_cast<char*>(block) - kHeader;
  Chunk* chunk = *reinterpret_cast<Chunk**>(start);
  if (chunk == nullptr) ::operator delete(start);
  else Release(chunk);
}

}  // namespace Behavior
