/*
 * Registers a log handler that stores each message with its type and leaves out the stack text,
 * until the destructor removes it by its id. The handler holds `this`, so the object must stay
 * where it is.
 */
#include "support/LogCapture.h"

#include "engine/log/Debug.h"

namespace TestSupport {

LogCapture::LogCapture()
    : id_(Engine::Debug::AddLogHandler([this](const std::string& message, const std::string&, Engine::LogType type) {
        entries_.emplace_back(type, message);
      })) {}

LogCapture::~LogCapture() { Engine::Debug::RemoveLogHandler(id_); }

bool LogCapture::Has(Kind kind, std::string_view part) const {
  for (const auto& [k, message] : entries_)
    if (k == kind && message.find(part) != std::string::npos) return true;
  return false;
}

std::string LogCapture::All() const {
  std::string all;
  for (const auto& [kind, message] : entries_) all += std::to_string(static_cast<int>(kind)) + ": " + message + "\n";
  return all;
}

}  // namespace TestSupport
