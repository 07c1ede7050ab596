#pragma once
// The engine log. Every message goes to the console at once, from any thread.
// Log handlers run on the main thread only: a message logged on another thread
// is queued and reaches them at the start of the next frame.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/log/LogType.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class Debug {
 public:
  using LogHandler = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogAssertion(std::string_view message);
  // The exception's message; a TracedError also gives its stack trace.
  static void LogException(const std::exception& error);
  static void LogMessage(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Handlers are called in the order they were added. A message logged by a
  // handler reaches the handlers again, up to a nesting depth of
  // kMaxHandlerDepth; deeper ones only reach the console, with a note.
  static int AddLogHandler(LogHandler handler);
  static void RemoveLogHandler(int id);
  static constexpr int kMaxHandlerDepth = 4;

  // The thread whose messages reach the handlers at once: the one that
  // started the process, or the player's.
  static void SetMainThread();
  static bool OnMainThread();
  // Hands the messages queued by other threads to the handlers; the player
  // calls it at the start of each frame.
  static void DeliverQueued();

  // Whether this is a development build (a build setting; false by default).
  static bool isDebugBuild();
  static void SetIsDebugBuild(bool debugBuild);

  static void Bind(Reflect::ClassBuilder<Debug>& b);
};

}  // namespace Engine
