#pragma once
// The version server's reply envelope: "code" 0 and in "data" the Base64 text
// of the encrypted version record, or another code and the server's "message".
#include <string>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class ResourceVersionInfoMessage : public Reflect::RefCounted {
  REFLECT_CLASS(ResourceVersionInfoMessage, Reflect::RefCounted)
 public:
  int code = 0;
  std::string message;
  std::string data;

  static void Bind(Reflect::ClassBuilder<ResourceVersionInfoMessage>& b);
};

}  // namespace Game::Runtime
