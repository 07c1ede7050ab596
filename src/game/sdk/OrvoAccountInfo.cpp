/*
 * Binds the login account's two fields and its constructor for reflection.
 */
#include "game/sdk/OrvoAccountInfo.h"

namespace OrvoSDK {

void OrvoAccountInfo::Bind(Reflect::ClassBuilder<OrvoAccountInfo>& b) {
  b.Field("uid", &OrvoAccountInfo::uid).Field("token", &OrvoAccountInfo::token).Constructor();
}

}  // namespace OrvoSDK
