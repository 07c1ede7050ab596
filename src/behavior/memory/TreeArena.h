#pragma once
// Keeps what one tree is built from — its tasks, its variables and the
// constants its tasks read — side by side in memory, in the order the tree
// builds them, so that a tick reads a few neighbouring cache lines instead of
// blocks scattered over the heap.
//
// While a Scope is open on a thread, tasks and variables made on that thread
// come from the scope's chunks; at other times from the heap. Each block
// remembers its chunk, and a chunk goes back to the heap with the last of its
// blocks, so a variable that a script still holds outlives its tree.
#include <cstddef>

namespace Behavior {

class TreeArena {
 public:
  struct Chunk;
  class Scope {
   public:
    Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

   private:
    friend class TreeArena;
    Chunk* chunk_ = nullptr;
    Scope* outer_ = nullptr;
    bool open_ = true;
  };
  // Sends what is made until it ends to the heap, as something kept beyond
  // the tree (a global variable made on the way) must not pin the tree's chunk.
  class Outside {
   public:
    Outside();
    Outside(const Outside&) = delete;
    Outside& operator=(const Outside&) = delete;
    ~Outside();

   private:
    Scope* held_;
  };

  static void* Allocate(std::size_t size);
  static void Free(void* block) noexcept;
};

}  // namespace Behavior
