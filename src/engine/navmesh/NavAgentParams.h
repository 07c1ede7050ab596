#pragma once
// How one crowd agent moves, in world units and seconds.
namespace Engine::NavServer {

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float maxSpeed = 3.5f;
  float maxAcceleration = 8.0f;
};

}  // namespace Engine::NavServer
