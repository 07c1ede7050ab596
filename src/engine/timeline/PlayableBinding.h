#pragma once
// One output of a timeline: its stream name and the track it comes from,
// the key a director binds an object under.
#include <string>

#include "engine/core/Object.h"
#include "reflect/Handle.h"
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Engine {

class PlayableBinding : public Reflect::RefCounted {
  REFLECT_CLASS(PlayableBinding, Reflect::RefCounted)
 public:
  PlayableBinding() = default;
  PlayableBinding(std::string streamName, Engine::Object* source) : streamName_(std::move(streamName)), source_(source) {}

  const std::string& streamName() const { return streamName_; }
  Engine::Object* sourceObject() const { return source_.Get(); }

  static void Bind(Reflect::ClassBuilder<PlayableBinding>& b) {
    b.Property("streamName", &PlayableBinding::streamName).Property("sourceObject", &PlayableBinding::sourceObject);
  }

 private:
  std::string streamName_;
  Reflect::Handle<Engine::Object> source_;
};

}  // namespace Engine
