#pragma once
// A message of a network channel. Received packets come from the reference
// pool and go back to it once their handler has run.
#include "framework/reference/IReference.h"

namespace Framework {

class Packet : public IReference {
  REFLECT_CLASS(Packet, IReference)

 public:
  // Chooses the packet handler that receives it.
  virtual int Id() const = 0;

  static void Bind(Reflect::ClassBuilder<Packet>& b);
};

}  // namespace Framework
