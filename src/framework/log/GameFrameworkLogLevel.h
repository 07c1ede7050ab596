/*
 * Severity levels of a log message, numbered upward from Debug at 0.
 */
#pragma once

namespace Framework {

enum class GameFrameworkLogLevel { Debug = 0, Info, Warning, Error, Fatal };

}  // namespace Framework
