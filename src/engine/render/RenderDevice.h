#pragma once
// The one place that talks to OpenGL ES 3: a context, headless on Mesa's
// surfaceless EGL platform or on an X11 window, and the textures, render
// targets, programs and meshes made in it. Everything is called on the main
// thread.
//
// Objects are named by Ids. An Id carries the context it was made in, so
// destroying an object after its context closed (an engine object that
// outlives the device) does nothing instead of freeing a name of another
// context. Frames are drawn into framebuffer objects; target 0 is the screen,
// an off-screen target of the size given to Open, which Present shows in the
// window, if there is one.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/PassState.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Sampling.h"
#include "engine/render/Uniform.h"

namespace Engine::Render {

using Id = std::uint64_t;

class RenderDevice {
 public:
  // An X11 Display* and Window.
  struct NativeWindow {
    void* display = nullptr;
    std::uintptr_t window = 0;
  };

  // Throws RenderError "cannot create an OpenGL ES 3 context: <reason>".
  // While a context is open, opening another does nothing.
  static void Open(int screenWidth, int screenHeight);
  // The same on a window, which must outlive the context.
  static void OpenOnWindow(const NativeWindow& window, int screenWidth, int screenHeight);
  // Shows the screen in the window, stretched over it, and swaps; nothing
  // when headless.
  static void Present();
  // The screen target gets the new size and is cleared.
  static void ResizeScreen(int screenWidth, int screenHeight);
  // The screen target's multisampling (1: none; more than the device offers
  // is clamped); it is made again, cleared.
  static void SetScreenSamples(int samples);
  static int ScreenSamples();
  // Frees every object still alive, then the context.
  static void Close();
  static bool IsOpen();
  // GL_RENDERER and GL_VERSION, for the log.
  static std::string Description();
  // Whether `id` was made in the context that is open now.
  static bool IsLive(Id id);
  static int ScreenWidth();
  static int ScreenHeight();

  // `pixels` holds height rows of width texels, bottom row first, 4 bytes a
  // texel (3 for RGB8); null leaves the contents undefined.
  static Id CreateTexture(int width, int height, PixelFormat format, const std::uint8_t* pixels, bool mipmaps);
  static void UpdateTexture(Id texture, int width, int height, PixelFormat format, const std::uint8_t* pixels,
                            bool mipmaps);
  static void SetSampling(Id texture, Sampling sampling, bool mipmaps);
  static void DestroyTexture(Id texture);

  // A colour texture with optional depth (0, 16, 24 bits, 24 with 8 of
  // stencil) and multisampling (samples > 1 draw into a multisampled buffer,
  // resolved into the texture when it is read).
  static Id CreateTarget(int width, int height, PixelFormat format, int depthBits, int samples);
  // The target's colour texture, resolved.
  static Id TargetTexture(Id target);
  static void DestroyTarget(Id target);
  // 0: the screen.
  static void SetTarget(Id target);
  static Id CurrentTarget();
  // Stretches a texture over the whole current target, without a program.
  static void CopyTexture(Id texture);
  static void SetViewport(int x, int y, int width, int height);
  static void Clear(bool color, bool depth, const float rgba[4], float depthValue = 1.0f);
  // RGBA8 texels of the current target, bottom row first.
  static std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height);

  // Throws ProgramError. The vertex attributes are bound by name:
  // a_position (vec3), a_normal (vec3), a_uv (vec2), a_color (vec4).
  static Id CreateProgram(const std::string& vertexSource, const std::string& fragmentSource);
  static std::vector<Uniform> Uniforms(Id program);
  // Programs linked since the process started, in any context.
  static long ProgramsLinked();
  static void DestroyProgram(Id program);

  // Interleaved vertices of kVertexFloats floats: position, normal, uv, colour.
  static constexpr int kVertexFloats = 12;
  static Id CreateMesh(std::span<const float> vertices, std::span<const std::uint32_t> indices);
  static void DestroyMesh(Id mesh);

  // A draw: the program with its state, its uniforms and textures, then the mesh.
  static void UseProgram(Id program, const PassState& state);
  static void SetUniform(const Uniform& uniform, const float* values);
  static void SetUniform(const Uniform& uniform, int value);
  static void BindTexture(int unit, Id texture);
  static void DrawMesh(Id mesh);
};

}  // namespace Engine::Render
