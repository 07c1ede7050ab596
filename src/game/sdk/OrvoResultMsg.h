#pragma once
// One answer of the platform SDK: the request kind, its result (0: success,
// anything else a failure code of the SDK) and request-specific data.
#include <string>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace OrvoSDK {

class OrvoResultMsg : public Reflect::RefCounted {
  REFLECT_CLASS(OrvoResultMsg, Reflect::RefCounted)
 public:
  int requestCode = 0;
  int ResultCode = 0;
  std::string data;

  static void Bind(Reflect::ClassBuilder<OrvoResultMsg>& b);
};

}  // namespace OrvoSDK
