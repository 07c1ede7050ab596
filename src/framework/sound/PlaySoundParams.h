#pragma once
// How one sound plays: scripts make one (Framework.PlaySoundParams()) and hand
// it to PlaySound, which reads it once.
#include "framework/reference/IReference.h"

namespace Framework {

class PlaySoundParams : public IReference {
  REFLECT_CLASS(PlaySoundParams, IReference)
 public:
  // Seconds into the clip to start from.
  float Time = 0;
  bool MuteInSoundGroup = false;
  bool Loop = false;
  // A sound of a higher priority may take the agent of a lower one.
  int Priority = 0;
  float VolumeInSoundGroup = 1;
  float Pitch = 1;
  // 0 plays flat, 1 fully at its position.
  float SpatialBlend = 0;
  float MaxDistance = 100;

  void Clear() override;

  static void Bind(Reflect::ClassBuilder<PlaySoundParams>& b);
};

}  // namespace Framework
