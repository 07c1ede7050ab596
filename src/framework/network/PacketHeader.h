#pragma once
// The fixed-size head of a received frame; it announces how many body bytes
// follow. Pooled like packets.
#include "framework/reference/IReference.h"

namespace Framework {

class PacketHeader : public IReference {
  REFLECT_CLASS(PacketHeader, IReference)

 public:
  virtual int PacketLength() const = 0;

  static void Bind(Reflect::ClassBuilder<PacketHeader>& b);
};

}  // namespace Framework
