#pragma once
// Collects what reaches the engine log's handlers while it lives.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/LogType.h"

namespace TestSupport {

class LogCapture {
 public:
  using Kind = Engine::LogType;
  using Entry = std::pair<Kind, std::string>;

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(Kind kind, std::string_view part) const;
  bool Empty() const { return entries_.empty(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  // Every entry, one a line, for failure messages.
  std::string All() const;

 private:
  int id_;
  std::vector<Entry> entries_;
};

}  // namespace TestSupport
