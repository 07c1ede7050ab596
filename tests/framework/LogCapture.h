#pragma once
// Collects what reaches the engine log's handlers while it lives.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/LogType.h"

class LogCapture {
 public:
  using Kind = Engine::LogType;

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(Kind kind, std::string_view part) const;
  bool Empty() const { return entries_.empty(); }
  // Every entry, one a line, for failure messages.
  std::string All() const;

 private:
  int id_;
  std::vector<std::pair<Kind, std::string>> entries_;
};
