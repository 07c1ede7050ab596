#pragma once
// The order numbers of every step that a higher layer registers into a phase
// of the frame, in one table so that a new step slots between the others
// without seeing their code. Update steps run by ascending number after the
// components' updates (the engine's work, order 0): timers tick; web requests,
// downloads and resource loads report; tweens advance; behavior trees tick;
// the network key is taken for the frame; the framework dispatches the decoded
// network packets, then the events queued so far.
namespace Engine::FrameStepOrder {

inline constexpr int Timers = 50;
inline constexpr int WebRequests = 100;
inline constexpr int Downloads = 110;
inline constexpr int Resources = 120;
inline constexpr int Tweens = 200;
// The UI's transitions and tweens, after the tween engine's.
inline constexpr int UIAnimations = 210;
inline constexpr int BehaviorTrees = 250;
// Before the dispatch, so that packets decoded this frame and the handlers
// that read them agree on one key.
inline constexpr int NetworkKeySnapshot = 289;
inline constexpr int NetworkDispatch = 290;
inline constexpr int Events = 300;

// Input steps, after the engine read the frame's input: the UI hit-tests
// the touches, so clicks reach their handlers before the frame's updates.
inline constexpr int UIInput = 10;

// Render steps, after the cameras drew (the engine's work there): pictures of
// the screen are taken.
inline constexpr int ScreenCapture = 100;

// EndOfFrame steps, after the end-of-frame routines (the engine's work there).
// Temporary render textures still taken are released and logged as leaks,
// and those idle for some frames are destroyed; then a window shows the frame.
inline constexpr int TemporaryRenderTextures = 900;
inline constexpr int WindowPresent = 950;

}  // namespace Engine::FrameStepOrder
