/*
 * Writes each message to the console at once, then passes it to the log handlers, directly on the
 * main thread or through a locked queue from other threads. The short calls all end in LogMessage,
 * and deliver is the one place where handlers run, for direct and queued messages alike. One
 * LogState holds the console, the handlers, the nesting depth and the queue. Messages from other
 * threads stay queued until DeliverQueued is called.
 */
#include "engine/log/Debug.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log/Guard.h"
#include "engine/log/TracedError.h"

namespace Engine {
namespace {

struct Message {
  LogType type;
  std::string text;
  std::string stackTrace;
};

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  // The thread that first uses the log counts as the main one until SetMainThread is called.
  std::thread::id mainThread = std::this_thread::get_id();
  // Shared pointers, so that the copy made in deliver keeps a handler alive even if it removes
  // itself while running.
  std::vector<std::pair<int, std::shared_ptr<Debug::LogHandler>>> handlers;
  int nextId = 1;
  int depth = 0;
  std::mutex queueLock;
  std::vector<Message> queued;

  LogState() {
    // Not registered with spdlog by name, so no other logger can clash with it.
    console = std::make_shared<spdlog::logger>("engine", std::make_shared<spdlog::sinks::stdout_color_sink_mt>());
    console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    console->set_level(spdlog::level::trace);
  }
};

// Made on first use and never deleted, so logging still works from destructors that run at process
// exit.
LogState& log() {
  static auto* l = new LogState();
  return *l;
}

spdlog::level::level_enum levelOf(LogType type) {
  switch (type) {
    case LogType::Log: return spdlog::level::info;
    case LogType::Warning: return spdlog::level::warn;
    default: return spdlog::level::err;
  }
}

void deliver(const Message& m) {
  LogState& l = log();
  if (l.handlers.empty()) return;
  // With a limit of 4, a handler that logs on each call is entered four times; the fifth message
  // finds depth at 4 and stops here.
  if (l.depth >= Debug::kMaxHandlerDepth) {
    l.console->warn("log handlers nested too deep; message not passed to the handlers: {}", m.text);
    return;
  }
  ++l.depth;
  auto handlers = l.handlers;  // a handler may add or remove handlers
  for (const auto& [id, handler] : handlers) {
    try {
      (*handler)(m.text, m.stackTrace, m.type);
    } catch (const std::exception& e) {
      // Logging this through the handlers again could fail the same way.
      l.console->error("log handler {} failed: {}", id, e.what());
    } catch (...) {
      l.console->error("log handler {} failed", id);
    }
  }
  // Reached even when a handler throws, because both catches swallow it; a missed decrement would
  // use up the nesting limit for good.
  --l.depth;
}

}  // namespace

void Debug::LogMessage(LogType type, std::string_view message, std::string_view stackTrace) {
  LogState& l = log();
  if (stackTrace.empty()) l.console->log(levelOf(type), "{}", message);
  else l.console->log(levelOf(type), "{}\n{}", message, stackTrace);
  Message m{type, std::string(message), std::string(stackTrace)};
  if (OnMainThread()) {
    deliver(m);
  } else {
    std::lock_guard lock(l.queueLock);
    l.queued.push_back(std::move(m));
  }
}

void Debug::Log(std::string_view message) { LogMessage(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { LogMessage(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { LogMessage(LogType::Error, message); }
void Debug::LogAssertion(std::string_view message) { LogMessage(LogType::Assert, message); }

void Debug::LogException(const std::exception& error) {
  const auto* traced = dynamic_cast<const TracedError*>(&error);
  // The view points into the exception, which outlives the call; LogMessage copies the text it
  // keeps.
  LogMessage(LogType::Exception, error.what(), traced ? std::string_view(traced->stackTrace()) : std::string_view());
}

int Debug::AddLogHandler(LogHandler handler) {
  LogState& l = log();
  int id = l.nextId++;
  l.handlers.emplace_back(id, std::make_shared<LogHandler>(std::move(handler)));
  return id;
}

void Debug::RemoveLogHandler(int id) {
  std::erase_if(log().handlers, [id](const auto& entry) { return entry.first == id; });
}

void Debug::SetMainThread() { log().mainThread = std::this_thread::get_id(); }
bool Debug::OnMainThread() { return std::this_thread::get_id() == log().mainThread; }

void Debug::DeliverQueued() {
  LogState& l = log();
  std::vector<Message> queued;
  {
    // Held for the swap only: other threads can go on logging while handlers run, and what they
    // add waits for the next call.
    std::lock_guard lock(l.queueLock);
    queued.swap(l.queued);
  }
  for (const Message& m : queued) deliver(m);
}

namespace {

bool debugBuildSetting = false;

}  // namespace

bool Debug::isDebugBuild() { return debugBuildSetting; }
void Debug::SetIsDebugBuild(bool debugBuild) { debugBuildSetting = debugBuild; }

void Debug::Bind(Reflect::ClassBuilder<Debug>& b) {
  b.StaticProperty("isDebugBuild", &Debug::isDebugBuild)
      .StaticMethod("Log", &Debug::Log, {"message"})
      .StaticMethod("LogWarning", &Debug::LogWarning, {"message"})
      .StaticMethod("LogError", &Debug::LogError, {"message"})
      .StaticMethod("LogAssertion", &Debug::LogAssertion, {"message"});
}

void LogEscaped(std::exception_ptr error) {
  try {
    // Rethrowing is how the type behind an exception_ptr is found; `error` must not be null.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogMessage(LogType::Exception, "unknown exception");
  }
}

}  // namespace Engine
