#pragma once

namespace Game::Runtime {

// Registers the types of every layer the client is built from, once and in
// layer order (reflect, engine, lua, tween, framework, behavior, the program), before any
// object exists: the client's start-up, and whatever runs the client's code
// outside it (tools, tests, benchmarks, fuzz targets). Calling it again does
// nothing.
void RegisterClientLayers();

}  // namespace Game::Runtime
