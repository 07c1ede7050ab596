#pragma once
// The account a login answers with (the "data" of a login answer).
#include <string>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace OrvoSDK {

class OrvoAccountInfo : public Reflect::RefCounted {
  REFLECT_CLASS(OrvoAccountInfo, Reflect::RefCounted)
 public:
  std::string uid;
  std::string token;

  static void Bind(Reflect::ClassBuilder<OrvoAccountInfo>& b);
};

}  // namespace OrvoSDK
