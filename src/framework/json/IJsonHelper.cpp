/*
 * Registers the JSON helper interface without exposing any members to reflection.
 */
#include "framework/json/IJsonHelper.h"

#include "reflect/ClassBuilder.h"

namespace Framework {

void IJsonHelper::Bind(Reflect::ClassBuilder<IJsonHelper>&) {}

}  // namespace Framework
