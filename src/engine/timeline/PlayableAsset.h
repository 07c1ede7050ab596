#pragma once
// The asset of a timeline clip. Clip types are registered classes derived
// from it (the program registers its own); a timeline file names them by
// type and sets their registered fields.
#include <memory>

#include "engine/core/Object.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace Engine {

class GameObject;

class PlayableAsset : public Object {
  REFLECT_CLASS(PlayableAsset, Object)
 public:
  // The behaviour of one clip of this asset in `director`'s graph; `owner`
  // is the director's object. Null: the clip does nothing.
  virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director, GameObject* owner) {
    (void)director;
    (void)owner;
    return nullptr;
  }

  static void Bind(Reflect::ClassBuilder<PlayableAsset>&) {}
};

}  // namespace Engine
