#pragma once
// Shows a text field's text one character at a time: Start hides it all,
// each PrintNext shows one more, Cancel shows the rest at once.
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "reflect/RefCounted.h"

namespace UIKit {

class GTextField;

class TypingEffect : public Reflect::RefCounted {
  REFLECT_CLASS(TypingEffect, Reflect::RefCounted)
 public:
  explicit TypingEffect(GTextField* field) : field_(field) {}

  // Takes the field's current text.
  void Start();
  // False (and nothing changes) when every character shows already.
  bool PrintNext();
  void Cancel();
  bool typing() const { return typing_; }
  int printed() const { return printed_; }

  static void Bind(Reflect::ClassBuilder<TypingEffect>& b);

 private:
  Reflect::Handle<GTextField> field_;
  int printed_ = 0, total_ = 0;
  bool typing_ = false;
};

}  // namespace UIKit
