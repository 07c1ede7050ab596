/*
 * Bind is empty, so it adds no log helper members to reflection.
 */
#include "framework/log/ILogHelper.h"

#include "reflect/ClassBuilder.h"

namespace Framework {

void ILogHelper::Bind(Reflect::ClassBuilder<ILogHelper>&) {}

}  // namespace Framework
