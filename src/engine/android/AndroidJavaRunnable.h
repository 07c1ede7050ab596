#pragma once
// Work handed to the Java side (runOnUiThread and the like).
#include <functional>
#include <utility>

#include "reflect/Convert.h"

namespace Engine {

class AndroidJavaRunnable {
 public:
  explicit AndroidJavaRunnable(std::function<void()> run) : run_(std::move(run)) {}
  void Run() const { run_(); }
  Reflect::Variant ToVariant() const { return Reflect::Convert<std::function<void()>>::To(run_); }

 private:
  std::function<void()> run_;
};

}  // namespace Engine
