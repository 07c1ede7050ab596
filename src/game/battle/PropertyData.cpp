/*
 * Registers the combat properties with the reflection builder, each under a string equal to its
 * member name, plus a constructor without arguments. AD is bound as a reference to a shared float,
 * the others as plain floats.
 */
#include "game/battle/PropertyData.h"

namespace Game::Runtime {

void PropertyData::Bind(Reflect::ClassBuilder<PropertyData>& b) {
  b.Field("AD", &PropertyData::AD)
      .Field("AP", &PropertyData::AP)
      .Field("PDF", &PropertyData::PDF)
      .Field("MDF", &PropertyData::MDF)
      .Field("HP", &PropertyData::HP)
      .Field("MP", &PropertyData::MP)
      .Field("CritRate", &PropertyData::CritRate)
      .Field("LCritRate", &PropertyData::LCritRate)
      .Field("TrueDamage", &PropertyData::TrueDamage)
      .Field("DodgeRate", &PropertyData::DodgeRate)
      .Field("HitRate", &PropertyData::HitRate)
      .Field("CDamage", &PropertyData::CDamage)
      .Constructor<>();
}

}  // namespace Game::Runtime
