/*
 * Binds the answer's fields for reflection, under the same keys that AnswerWithoutActivity writes
 * to JSON.
 */
#include "game/sdk/OrvoResultMsg.h"

namespace OrvoSDK {

void OrvoResultMsg::Bind(Reflect::ClassBuilder<OrvoResultMsg>& b) {
  b.Field("requestCode", &OrvoResultMsg::requestCode)
      .Field("ResultCode", &OrvoResultMsg::ResultCode)
      .Field("data", &OrvoResultMsg::data)
      .Constructor();
}

}  // namespace OrvoSDK
