/*
 * Reads dictionary XML by asking XMLUtility for a list of StringInfos, and lets scripts replace
 * the path or run the parse themselves.
 */
#include "game/core/LocalizationData.h"

#include "game/core/XMLUtility.h"

namespace Game::Runtime {

std::vector<Reflect::Ref<StringInfos>> LocalizationData::GetData(std::string_view xml) {
  return XMLUtility::UnSerialize<std::vector<Reflect::Ref<StringInfos>>>(xml);
}

void LocalizationData::Bind(Reflect::ClassBuilder<LocalizationData>& b) {
  b.StaticField("dictionaryPath", &dictionaryPath).StaticMethod("GetData", &LocalizationData::GetData, {"xml"});
}

}  // namespace Game::Runtime
