/*
 * Collects engine log messages through a handler that captures this; the destructor removes it.
 */
#include "game/core/LogRecorder.h"

LogRecorder::LogRecorder()
    : id_(Engine::Debug::AddLogHandler([this](const std::string& message, const std::string&, Engine::LogType type) {
        entries_.emplace_back(type, message);
      })) {}

LogRecorder::~LogRecorder() { Engine::Debug::RemoveLogHandler(id_); }
