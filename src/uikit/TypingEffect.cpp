/*
 * Reveals a text field by raising its visible character limit one step per PrintNext call. The
 * field is held by handle and looked up on each call, so a field that is gone ends the typing.
 */
#include "uikit/TypingEffect.h"

#include "uikit/GObject.h"
#include "uikit/GTextField.h"

namespace UIKit {

void TypingEffect::Start() {
  GTextField* f = field_.Get();
  if (f == nullptr) return;
  // The count is taken once here; call Start again after changing the text.
  total_ = f->characterCount();
  printed_ = 0;
  typing_ = true;
  f->SetVisibleCharacters(0);
}

bool TypingEffect::PrintNext() {
  GTextField* f = field_.Get();
  if (f == nullptr || !typing_ || printed_ >= total_) {
    // With three characters, the fourth call lands here and replaces the limit of 3 with -1, as
    // Cancel does.
    if (typing_ && f != nullptr) f->SetVisibleCharacters(-1);
    typing_ = false;
    return false;
  }
  ++printed_;
  f->SetVisibleCharacters(printed_);
  return true;
}

void TypingEffect::Cancel() {
  typing_ = false;
  if (GTextField* f = field_.Get()) f->SetVisibleCharacters(-1);
}

void TypingEffect::Bind(Reflect::ClassBuilder<TypingEffect>& b) {
  b.Constructor(+[](GTextField* field) { return Reflect::MakeRef<TypingEffect>(field); }, {"textField"})
      .Method("Start", &TypingEffect::Start)
      .Method("PrintNext", &TypingEffect::PrintNext)
      .Method("Cancel", &TypingEffect::Cancel)
      .Property("typing", &TypingEffect::typing);
}

}  // namespace UIKit
