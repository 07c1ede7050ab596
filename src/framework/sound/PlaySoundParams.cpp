/*
 * Resets a sound's play parameters to their defaults and exposes the fields to reflection by name.
 */
#include "framework/sound/PlaySoundParams.h"

namespace Framework {

// These values repeat the member initialisers in the header, so a cleared object equals a new one;
// change a default in both places.
void PlaySoundParams::Clear() {
  Time = 0;
  MuteInSoundGroup = false;
  Loop = false;
  Priority = 0;
  VolumeInSoundGroup = 1;
  Pitch = 1;
  SpatialBlend = 0;
  MaxDistance = 100;
}

void PlaySoundParams::Bind(Reflect::ClassBuilder<PlaySoundParams>& b) {
  using Self = PlaySoundParams;
  b.Constructor<>()
      .Field("Time", &Self::Time)
      .Field("MuteInSoundGroup", &Self::MuteInSoundGroup)
      .Field("Loop", &Self::Loop)
      .Field("Priority", &Self::Priority)
      .Field("VolumeInSoundGroup", &Self::VolumeInSoundGroup)
      .Field("Pitch", &Self::Pitch)
      .Field("SpatialBlend", &Self::SpatialBlend)
      .Field("MaxDistance", &Self::MaxDistance);
}

}  // namespace Framework
