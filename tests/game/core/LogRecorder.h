#pragma once
// What reaches the engine log's handlers while the recorder lives.
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"

class LogRecorder {
 public:
  using Entry = std::pair<Engine::LogType, std::string>;

  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  int id_;
  std::vector<Entry> entries_;
};
