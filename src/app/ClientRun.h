#pragma once
// One run of the client: set the engine up from the options, load the start
// scene from the built-in resources and run the frame loop.
#include "app/ClientOptions.h"

namespace App {

// The process's exit code. Throws when the client cannot start (bad configuration, unreadable
// start scene).
int RunClient(const ClientOptions& options);

}  // namespace App
