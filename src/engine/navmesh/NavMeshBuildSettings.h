#pragma once
// The agent a nav mesh is baked for and the grid it is baked on, in world units.
namespace Engine::NavServer {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;       // the highest step an agent walks up
  float agentSlope = 45.0f;      // degrees: steeper ground is not walkable
  float cellSize = 0.1f;         // across
  float cellHeight = 0.1f;       // up
  float minRegionArea = 4.0f;    // square units: smaller walkable islands are dropped
};

}  // namespace Engine::NavServer
