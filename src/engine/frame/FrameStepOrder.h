#pragma once
// The order numbers of every step that a higher layer registers into a phase
// of the frame, in one table so that a new step slots between the others
// without seeing their code. Update steps run by ascending number after the
// components' updates (the engine's work, order 0): nav-mesh agents move
// (so scripts see this frame's moves from the timers on); timers tick; web requests,
// downloads and resource loads report; tweens advance; behavior trees tick;
// the network key is taken for the frame; the framework dispatches the decoded
// network packets, then the events queued so far; timelines advance, then
// animators apply their poses and send their clips' events, so that the late
// updates see this frame's pose.
namespace Engine::FrameStepOrder {

inline constexpr int NavMeshAgents = 10;
inline constexpr int Timers = 50;
inline constexpr int WebRequests = 100;
inline constexpr int Downloads = 110;
inline constexpr int Resources = 120;
inline constexpr int Tweens = 200;
inline constexpr int BehaviorTrees = 250;
// Before the dispatch, so that packets decoded this frame and the handlers
// that read them agree on one key.
inline constexpr int NetworkKeySnapshot = 289;
inline constexpr int NetworkDispatch = 290;
inline constexpr int Events = 300;
inline constexpr int Timelines = 390;
inline constexpr int Animators = 400;

// Input steps, after the engine read the frame's input: the UI hit-tests
// the touches, so clicks reach their handlers before the frame's updates.
inline constexpr int UIInput = 10;

// LateUpdate steps, after the behaviours' late updates (the engine's work
// there): particle systems simulate, so that they follow objects moved in
// late updates.
inline constexpr int Particles = 100;

// Render steps, after the cameras drew (the engine's work there): the
// immediate-mode GUI draws over the screen, then pictures of it are taken.
inline constexpr int GUI = 50;
inline constexpr int ScreenCapture = 100;

// EndOfFrame steps, after the end-of-frame routines (the engine's work there).
// Video players take the frames and sound their decoders made; then the
// frame's sound is mixed, with what the players queued. Temporary render
// textures still taken are released and logged as leaks, and those idle for
// some frames are destroyed; then a window shows the frame.
inline constexpr int VideoFrames = 800;
inline constexpr int AudioMix = 850;
inline constexpr int TemporaryRenderTextures = 900;
inline constexpr int WindowPresent = 950;

// Destroy steps, after the deferred destroys (the engine's work there): the
// framework unloads the scenes asked to go this frame, so no script that
// asked runs on inside an object that went.
inline constexpr int SceneUnloads = 100;

}  // namespace Engine::FrameStepOrder
