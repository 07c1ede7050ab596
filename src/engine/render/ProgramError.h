#pragma once
// A GLSL program that does not compile or link: the stage ("vertex",
// "fragment" or "link"), the first source line the log blames (0 when it names
// none) and the log itself.
#include <string>

#include "engine/render/RenderError.h"

namespace Engine::Render {

class ProgramError : public RenderError {
 public:
  ProgramError(std::string stage, int line, std::string log)
      : RenderError(Describe(stage, line, log)), stage_(std::move(stage)), line_(line), log_(std::move(log)) {}

  const std::string& Stage() const { return stage_; }
  int Line() const { return line_; }
  const std::string& Log() const { return log_; }

 private:
  static std::string Describe(const std::string& stage, int line, const std::string& log) {
    std::string where = stage == "link" ? "link" : stage + " shader";
    if (line > 0) where += ", line " + std::to_string(line);
    return where + ": " + log;
  }

  std::string stage_;
  int line_;
  std::string log_;
};

}  // namespace Engine::Render
