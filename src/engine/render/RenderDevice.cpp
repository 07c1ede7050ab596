/*
 * Runs the engine's drawing through one OpenGL ES 3 context, made with EGL either without a
 * surface or on an X11 window. Opening creates the context and a screen target, an offscreen
 * framebuffer that Present copies to the window. Resources sit in the tables of one shared Device
 * and are handed out as Ids that go stale when the context closes. A draw picks a target, then a
 * program with its state, then uniforms and textures, and ends with DrawMesh. Work belongs on the
 * thread that opened the device, and Close frees what the tables still hold.
 */
#include "engine/render/RenderDevice.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <thread>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/render/ProgramError.h"
#include "engine/render/RenderError.h"

namespace Engine::Render {
namespace {

// The framebuffer that owns these is the key in Device::targets. With one sample, drawing goes
// straight to that framebuffer and depth may be set. With more, drawing goes to msaaFbo, the three
// msaa names are used instead of depth, and texture is filled when resolve runs.
struct Target {
  GLuint texture = 0;
  GLuint depth = 0;
  GLuint msaaFbo = 0;
  GLuint msaaColor = 0;
  GLuint msaaDepth = 0;
  int width = 0;
  int height = 0;
};

struct Mesh {
  GLuint vao = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  // The number of indices, not of triangles or vertices, as glDrawElements wants it.
  GLsizei count = 0;
};

// All state that lasts exactly as long as one context. Close replaces it with a fresh value, so
// anything that must outlive a context has to be kept outside.
struct Device {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;  // a window's, or none when headless
  // Goes into the upper half of each Id, which lets nameOf reject Ids of an earlier context even
  // when GL hands out the same names again.
  std::uint32_t serial = 0;
  // Also lists the colour textures of render targets; freeTarget takes those out again, so Close
  // does not delete them twice.
  std::unordered_map<GLuint, std::pair<int, int>> textures;  // with their sizes
  std::unordered_set<GLuint> programs;
  std::unordered_map<GLuint, Target> targets;  // by framebuffer name
  std::unordered_map<GLuint, Mesh> meshes;     // by vertex array name
  Id screen = 0;
  // 0 stands for the screen. Storing 0 rather than the screen's Id keeps it right when
  // ResizeScreen or SetScreenSamples replaces the screen target.
  Id current = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  // The count asked for, at least 1; CreateTarget may use fewer if the driver's limit is lower.
  int screenSamples = 1;
  // What copies a texture into a multisampled target, made on first use.
  GLuint copyProgram = 0;
  GLuint copyVertexArray = 0;
  std::thread::id thread;
};

// Never destroyed: engine objects freed during exit still ask it.
Device& device() {
  static auto* d = new Device();
  return *d;
}

// Kept outside Device because Close resets that: the count has to go on rising, or Ids from a
// closed context would match the next one.
std::uint32_t lastSerial = 0;
// Counts successful CreateProgram calls over all contexts; Close does not reset it, and the
// device's own copy program is not included.
long programsLinked = 0;

// Serial 2 and GL name 5 give 0x0000000200000005. Serials start at 1, so an Id made in an open
// context is never 0, which leaves 0 free to mean none.
Id makeId(GLuint name) { return (static_cast<Id>(device().serial) << 32) | name; }

// The GL name an Id holds, or 0 for an Id of a closed context; off the
// device's thread every name reads 0, so an object destroyed there is left
// for Close to free.
GLuint nameOf(Id id) {
  const Device& d = device();
  // The upper 32 bits are the serial; the lower 32, returned below, are the GL name.
  if (d.context == EGL_NO_CONTEXT || static_cast<std::uint32_t>(id >> 32) != d.serial ||
      std::this_thread::get_id() != d.thread)
    return 0;
  return static_cast<GLuint>(id & 0xffffffffu);
}

// eglGetError also clears the error it returns, so this must be called once, straight after the
// failing call and before any other EGL call.
std::string eglErrorText() {
  switch (eglGetError()) {
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    default: return "EGL error";
  }
}

[[noreturn]] void failContext(const std::string& reason) {
  throw RenderError("cannot create an OpenGL ES 3 context: " + reason);
}

// For failures after eglInitialize has succeeded, when the display has to be released too. The
// reason is a finished string by the time eglTerminate runs, so an error text inside it is not
// lost.
[[noreturn]] void failOn(EGLDisplay display, const std::string& reason) {
  eglTerminate(display);
  failContext(reason);
}

// An initialised display of the platform, bound to OpenGL ES.
EGLDisplay platformDisplay(EGLenum platform, void* nativeDisplay, const char* platformName) {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // The function is an EGL extension and has to be looked up at run time. Nothing is initialised
  // yet here, so these first failures throw without terminating a display.
  if (getPlatformDisplay == nullptr) failContext("EGL has no eglGetPlatformDisplayEXT");
  EGLDisplay display = getPlatformDisplay(platform, nativeDisplay, nullptr);
  if (display == EGL_NO_DISPLAY)
    failContext(std::string("no ") + platformName + " EGL display (" + eglErrorText() + ")");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) failContext("eglInitialize failed (" + eglErrorText() + ")");
  // The bound API decides what kind of context eglCreateContext makes, and desktop GL is a
  // separate choice, so this has to come before createContext.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) failOn(display, "EGL does not offer OpenGL ES (" + eglErrorText() + ")");
  return display;
}

// At least one configuration that renders OpenGL ES 3 onto `surfaceType`
// surfaces, with 8-bit colour channels when a window shows them.
std::vector<EGLConfig> chooseConfigs(EGLDisplay display, EGLint surfaceType, EGLint most) {
  // A surfaceType of 0 means no surface is needed. Drawing then goes to framebuffers with formats
  // of their own, so the configuration's colour sizes do not matter and 0 accepts any.
  const EGLint channel = surfaceType == 0 ? 0 : 8;
  const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, surfaceType,
                               EGL_RED_SIZE,        channel,             EGL_GREEN_SIZE,   channel,
                               EGL_BLUE_SIZE,       channel,             EGL_NONE};
  std::vector<EGLConfig> configs(static_cast<std::size_t>(most));
  EGLint count = 0;
  // Throwing on an empty result lets callers rely on at least one entry, as Open does when it
  // takes front().
  if (!eglChooseConfig(display, attributes, configs.data(), most, &count) || count == 0)
    failOn(display, "no EGL configuration renders OpenGL ES 3");
  configs.resize(static_cast<std::size_t>(count));
  return configs;
}

EGLContext createContext(EGLDisplay display, EGLConfig config) {
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) failOn(display, "eglCreateContext failed (" + eglErrorText() + ")");
  return context;
}

// The context, current on this thread, becomes the device's.
void adopt(EGLDisplay display, EGLContext context, EGLSurface surface, int screenWidth, int screenHeight) {
  Device& d = device();
  d.display = display;
  d.context = context;
  d.surface = surface;
  d.thread = std::this_thread::get_id();
  d.serial = ++lastSerial;
  d.screenWidth = screenWidth;
  d.screenHeight = screenHeight;
  // Triangles wound clockwise as seen face the viewer.
  glFrontFace(GL_CW);
  d.screenSamples = 1;
  d.screen = RenderDevice::CreateTarget(screenWidth, screenHeight, PixelFormat::RGBA8, 24, 1);
  // While the screen was being created d.screen was still 0, so CreateTarget's own SetTarget found
  // nothing to bind. This call binds the finished screen and sets its viewport.
  RenderDevice::SetTarget(0);
}

// Guards calls that have to report misuse by throwing. Functions that go through nameOf alone do
// nothing instead, which suits objects destroyed late or on another thread.
void requireOpen(const char* what) {
  if (device().context == EGL_NO_CONTEXT) throw RenderError(std::string(what) + ": the render device is not open");
  // The context is current on the thread that opened it only.
  if (std::this_thread::get_id() != device().thread)
    throw RenderError(std::string(what) + ": called off the thread that opened the render device");
}

struct TexelLayout {
  GLenum internal;
  GLenum format;
};

TexelLayout layoutOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::RGB8: return {GL_RGB8, GL_RGB};
    case PixelFormat::RGBA4: return {GL_RGBA4, GL_RGBA};  // GLES 3 converts 8-bit RGBA uploads
    case PixelFormat::RGBA8: break;
  }
  // Reached for RGBA8 and for a number outside the enum.
  return {GL_RGBA8, GL_RGBA};
}

// Works on the texture bound to GL_TEXTURE_2D, so the caller binds first. It replaces the whole
// base level, which is why UpdateTexture may change size and format under the same Id. Null pixels
// reserve storage without filling it.
void specify(int width, int height, PixelFormat format, const std::uint8_t* pixels, bool mipmaps) {
  TexelLayout layout = layoutOf(format);
  // Rows arrive without padding. With GL's default alignment of 4, an RGB row 5 pixels wide, 15
  // bytes long, would be read as 16 and each following row would shift.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout.internal), width, height, 0, layout.format,
               GL_UNSIGNED_BYTE, pixels);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

// Frees the GL objects but leaves the entry in Device::targets to the caller. Close calls this
// while walking that map, so erasing here would break its loop.
void freeTarget(GLuint fbo, Target& t) {
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &t.texture);
  device().textures.erase(t.texture);
  if (t.depth != 0) glDeleteRenderbuffers(1, &t.depth);
  if (t.msaaFbo != 0) glDeleteFramebuffers(1, &t.msaaFbo);
  if (t.msaaColor != 0) glDeleteRenderbuffers(1, &t.msaaColor);
  if (t.msaaDepth != 0) glDeleteRenderbuffers(1, &t.msaaDepth);
}

void freeMesh(Mesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vertices);
  glDeleteBuffers(1, &m.indices);
}

// Makes a renderbuffer and reports through attachment where it must be attached. 16 bits gives
// depth alone; any other value gives 24-bit depth with 8-bit stencil, so a target that needs
// stencil must not ask for 16. Callers skip the call when no depth is wanted.
GLuint depthBuffer(int width, int height, int depthBits, int samples, GLenum& attachment) {
  GLenum format = depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8;
  attachment = depthBits == 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 1)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return rb;
}

// The multisampled target's samples, averaged into its texture.
void resolve(GLuint fbo, const Target& t) {
  // A single-sampled target was drawn straight into its texture, so there is nothing to average.
  if (t.msaaFbo == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msaaFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  // Both rectangles are the same size because OpenGL ES does not allow a multisampled blit to
  // scale.
  glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // The blit changed the read and draw bindings. This puts the current target back, so a caller
  // that wants other bindings must set them after resolve, as Present and ReadPixels do.
  RenderDevice::SetTarget(device().current);
}

int lineOfLog(const std::string& log) {
  // Mesa writes "0:LINE(COLUMN): error: ...", others "ERROR: 0:LINE: ...".
  for (std::size_t at = log.find("0:"); at != std::string::npos; at = log.find("0:", at + 1)) {
    std::size_t digits = at + 2;
    std::size_t end = digits;
    while (end < log.size() && log[end] >= '0' && log[end] <= '9') ++end;
    // "0:12(5): error" gives 12. A "0:" with no digit after it is passed over and the search goes
    // on.
    if (end > digits) return std::atoi(log.c_str() + digits);
  }
  return 0;
}

// GL counts the closing NUL in a log's length, so the buffer ends in one; it goes, along with
// trailing line breaks and spaces.
std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// The caller owns the returned shader and must delete it. On failure the shader is deleted here,
// before the throw.
GLuint compile(GLenum stage, const std::string& source) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one character, so data() has room even when the driver reports length 0; trimmed then
  // reduces the log to an empty string.
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  glDeleteShader(shader);
  log = trimmed(log);
  throw ProgramError(stage == GL_VERTEX_SHADER ? "vertex" : "fragment", lineOfLog(log), log);
}

// A triangle over the whole target, its texels from unit 0.
constexpr const char* kCopyVertex = R"(#version 300 es
out vec2 uv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";
constexpr const char* kCopyFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D source;
in vec2 uv;
out vec4 fragColor;
void main() { fragColor = texture(source, uv); })";

// A framebuffer blit cannot draw into a multisampled buffer in OpenGL ES 3,
// so a copy into one is drawn.
void drawCopy(GLuint texture, const Target& target) {
  Device& d = device();
  // Made once per context and freed by Close. The vertex array stays empty because the vertex
  // shader works out its corners from gl_VertexID.
  if (d.copyProgram == 0) {
    GLuint vs = compile(GL_VERTEX_SHADER, kCopyVertex), fs = compile(GL_FRAGMENT_SHADER, kCopyFragment);
    d.copyProgram = glCreateProgram();
    glAttachShader(d.copyProgram, vs);
    glAttachShader(d.copyProgram, fs);
    glLinkProgram(d.copyProgram);
    glDeleteShader(vs);
    glDeleteShader(fs);
    glGenVertexArrays(1, &d.copyVertexArray);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target.msaaFbo);
  glViewport(0, 0, target.width, target.height);
  // The state of the last pass would otherwise blend, cull or mask the copy. It is not put back:
  // UseProgram sets blending, culling, depth and stencil again for the next pass.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glUseProgram(d.copyProgram);
  // glUniform1i writes to the program in use, so glUseProgram has to come first.
  glUniform1i(glGetUniformLocation(d.copyProgram, "source"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(d.copyVertexArray);
  // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3). The part inside the -1 to 1 square is
  // the whole target, and uv runs from 0 to 1 across it.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

Uniform::Kind kindOf(GLenum type) {
  switch (type) {
    case GL_FLOAT: return Uniform::Kind::Float;
    case GL_INT:
    case GL_BOOL: return Uniform::Kind::Int;
    case GL_FLOAT_VEC2: return Uniform::Kind::Vec2;
    case GL_FLOAT_VEC3: return Uniform::Kind::Vec3;
    case GL_FLOAT_VEC4: return Uniform::Kind::Vec4;
    case GL_FLOAT_MAT4: return Uniform::Kind::Mat4;
    case GL_SAMPLER_2D: return Uniform::Kind::Sampler2D;
    // Types not named above, such as GL_FLOAT_MAT3, are still listed by Uniforms, but the float
    // SetUniform ignores them.
    default: return Uniform::Kind::Other;
  }
}

GLenum factorOf(PassState::Factor f) {
  using F = PassState::Factor;
  switch (f) {
    case F::Zero: return GL_ZERO;
    case F::One: return GL_ONE;
    case F::SrcColor: return GL_SRC_COLOR;
    case F::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case F::SrcAlpha: return GL_SRC_ALPHA;
    case F::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case F::DstColor: return GL_DST_COLOR;
    case F::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case F::DstAlpha: return GL_DST_ALPHA;
    case F::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
  }
  // The switch names every Factor, so this is reached only by a number outside the enum, which
  // then acts as One.
  return GL_ONE;
}

GLenum compareOf(PassState::Compare c) {
  return GL_NEVER + static_cast<GLenum>(c);  // GL_NEVER .. GL_ALWAYS are consecutive in the same order
}

GLenum stencilOpOf(PassState::StencilOp op) {
  using S = PassState::StencilOp;
  switch (op) {
    case S::Keep: return GL_KEEP;
    case S::Zero: return GL_ZERO;
    // Replace writes the stencilRef that UseProgram passes to glStencilFunc.
    case S::Replace: return GL_REPLACE;
    // GL_INCR and GL_DECR stop at the ends of the range; the WRAP forms go round, so 255 plus one
    // becomes 0 in an 8-bit stencil.
    case S::IncrSat: return GL_INCR;
    case S::DecrSat: return GL_DECR;
    case S::Invert: return GL_INVERT;
    case S::IncrWrap: return GL_INCR_WRAP;
    case S::DecrWrap: return GL_DECR_WRAP;
  }
  return GL_KEEP;
}

}  // namespace

// Opens without a window; Present then does nothing, and results are read through ReadPixels or
// TargetTexture. When a context is already open, the call returns at once and the given size is
// ignored.
void RenderDevice::Open(int screenWidth, int screenHeight) {
  if (device().context != EGL_NO_CONTEXT) return;
  EGLDisplay display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, "surfaceless");
  EGLConfig config = chooseConfigs(display, 0, 1).front();
  EGLContext context = createContext(display, config);
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    eglDestroyContext(display, context);
    failOn(display, "the context cannot be made current without a surface (" + eglErrorText() + ")");
  }
  adopt(display, context, EGL_NO_SURFACE, screenWidth, screenHeight);
}

// Like Open, this keeps a context that is already open, even one without a window. The screen size
// is that of the offscreen screen target and may differ from the window's, in which case Present
// scales.
void RenderDevice::OpenOnWindow(const NativeWindow& window, int screenWidth, int screenHeight) {
  if (device().context != EGL_NO_CONTEXT) return;
  if (window.display == nullptr || window.window == 0) failContext("no native window was given");
  EGLDisplay display = platformDisplay(EGL_PLATFORM_X11_KHR, window.display, "X11");
  auto createSurface = reinterpret_cast<PFNEGLCREATEPLATFORMWINDOWSURFACEEXTPROC>(
      eglGetProcAddress("eglCreatePlatformWindowSurfaceEXT"));
  if (createSurface == nullptr) failOn(display, "EGL has no eglCreatePlatformWindowSurfaceEXT");
  // Only a configuration of the window's own visual makes a surface, and EGL
  // does not say which that is: the first that works is it.
  EGLSurface surface = EGL_NO_SURFACE;
  EGLConfig config = nullptr;
  auto xWindow = static_cast<unsigned long>(window.window);  // the platform takes a pointer to the X11 Window
  // The configurations are tried in EGL's order, up to 64 of them; a failed attempt leaves surface
  // at EGL_NO_SURFACE, so the loop goes on.
  for (EGLConfig candidate : chooseConfigs(display, EGL_WINDOW_BIT, 64)) {
    surface = createSurface(display, candidate, &xWindow, nullptr);
    if (surface != EGL_NO_SURFACE) {
      config = candidate;
      break;
    }
  }
  if (surface == EGL_NO_SURFACE) failOn(display, "no EGL configuration draws into the window (" + eglErrorText() + ")");
  EGLContext context = EGL_NO_CONTEXT;
  try {
    context = createContext(display, config);
  } catch (...) {
    eglDestroySurface(display, surface);
    throw;
  }
  if (!eglMakeCurrent(display, surface, surface, context)) {
    // Built before the two destroy calls, which would replace the error left by eglMakeCurrent.
    std::string reason = "the context cannot be made current on the window (" + eglErrorText() + ")";
    eglDestroyContext(display, context);
    eglDestroySurface(display, surface);
    failOn(display, reason);
  }
  // The player paces the frames; a swap waiting for the display would pace them twice.
  eglSwapInterval(display, 0);
  adopt(display, context, surface, screenWidth, screenHeight);
}

// Closing twice is harmless, as the second call finds no context. GL objects go first, while the
// context is still current, and the context and surface follow.
void RenderDevice::Close() {
  Device& d = device();
  if (d.context == EGL_NO_CONTEXT) return;
  for (auto& [fbo, target] : d.targets) freeTarget(fbo, target);
  for (auto& [vao, mesh] : d.meshes) freeMesh(mesh);
  // Target textures have already left this table through freeTarget, so what remains came from
  // CreateTexture.
  for (const auto& texture : d.textures) glDeleteTextures(1, &texture.first);
  for (GLuint program : d.programs) glDeleteProgram(program);
  if (d.copyProgram != 0) glDeleteProgram(d.copyProgram);
  if (d.copyVertexArray != 0) glDeleteVertexArrays(1, &d.copyVertexArray);
  // A context that is still current is only marked for deletion, so it is released from the thread
  // before it is destroyed.
  eglMakeCurrent(d.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(d.display, d.context);
  if (d.surface != EGL_NO_SURFACE) eglDestroySurface(d.display, d.surface);
  eglTerminate(d.display);
  // Empties the tables and clears the context, so Ids held elsewhere now read as name 0.
  d = Device{};
}

void RenderDevice::Present() {
  Device& d = device();
  if (d.surface == EGL_NO_SURFACE) return;
  requireOpen("Present");
  auto screen = d.targets.find(nameOf(d.screen));
  if (screen == d.targets.end()) return;
  EGLint width = 0, height = 0;
  // Asked for each frame because the window can change size without ResizeScreen being called.
  eglQuerySurface(d.display, d.surface, EGL_WIDTH, &width);
  eglQuerySurface(d.display, d.surface, EGL_HEIGHT, &height);
  // A blit is clipped by the scissor test only; the window gets the whole screen.
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  // Must come before the two bindings below, since it rebinds the current target when it finishes.
  resolve(screen->first, screen->second);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen->first);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A 1280x720 screen in a 1920x1080 window is stretched with linear filtering; equal sizes are
  // copied pixel for pixel.
  bool same = width == screen->second.width && height == screen->second.height;
  glBlitFramebuffer(0, 0, screen->second.width, screen->second.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  if (!eglSwapBuffers(d.display, d.surface)) throw RenderError("the window cannot show the frame (" + eglErrorText() + ")");
  SetTarget(d.current);
}

// The new screen starts cleared; nothing is copied over from the old one. Asking for the present
// size does nothing.
void RenderDevice::ResizeScreen(int screenWidth, int screenHeight) {
  Device& d = device();
  if (d.context == EGL_NO_CONTEXT || (screenWidth == d.screenWidth && screenHeight == d.screenHeight)) return;
  requireOpen("ResizeScreen");
  Id old = d.screen;
  // Made before the old screen is freed: if CreateTarget throws, the old screen and its recorded
  // size stay in use.
  d.screen = CreateTarget(screenWidth, screenHeight, PixelFormat::RGBA8, 24, d.screenSamples);
  d.screenWidth = screenWidth;
  d.screenHeight = screenHeight;
  GLuint fbo = nameOf(old);
  freeTarget(fbo, d.targets.at(fbo));
  d.targets.erase(fbo);
  // If the screen was current, its framebuffer has just been deleted, so the new one is bound
  // here.
  SetTarget(d.current);
}

// Values below 1 count as 1. A sample count cannot be changed on existing storage, so the screen
// is rebuilt in the same order as in ResizeScreen, and its contents are lost.
void RenderDevice::SetScreenSamples(int samples) {
  Device& d = device();
  samples = std::max(samples, 1);
  if (d.context == EGL_NO_CONTEXT || samples == d.screenSamples) return;
  requireOpen("SetScreenSamples");
  Id old = d.screen;
  d.screen = CreateTarget(d.screenWidth, d.screenHeight, PixelFormat::RGBA8, 24, samples);
  d.screenSamples = samples;
  GLuint fbo = nameOf(old);
  freeTarget(fbo, d.targets.at(fbo));
  d.targets.erase(fbo);
  SetTarget(d.current);
}

int RenderDevice::ScreenSamples() { return device().screenSamples; }

bool RenderDevice::IsOpen() { return device().context != EGL_NO_CONTEXT; }

std::string RenderDevice::Description() {
  if (!IsOpen()) return "no render device";
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    // glGetString returns null on failure, and a std::string must not be built from null.
    return s == nullptr ? std::string("?") : std::string(reinterpret_cast<const char*>(s));
  };
  return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

// False for 0, for an Id of a closed context and on another thread, since nameOf gives 0 for all
// three.
bool RenderDevice::IsLive(Id id) {
  GLuint name = nameOf(id);
  const Device& d = device();
  return name != 0 && (d.textures.contains(name) || d.targets.contains(name) || d.programs.contains(name) ||
                       d.meshes.contains(name));
}

int RenderDevice::ScreenWidth() { return device().screenWidth; }
int RenderDevice::ScreenHeight() { return device().screenHeight; }

Id RenderDevice::CreateTexture(int width, int height, PixelFormat format, const std::uint8_t* pixels, bool mipmaps) {
  requireOpen("CreateTexture");
  GLuint texture = 0;
  glGenTextures(1, &texture);
  device().textures[texture] = {width, height};
  glBindTexture(GL_TEXTURE_2D, texture);
  specify(width, height, format, pixels, mipmaps);
  Id id = makeId(texture);
  // A new texture gets default sampling at once. GL's own default filter expects mipmaps, and a
  // texture without them would count as incomplete and not sample properly.
  SetSampling(id, Sampling{}, mipmaps);
  return id;
}

// Filter and wrap stay as they were. The mipmaps flag should match the one last given to
// SetSampling, or a mipmap filter may read levels that were not rebuilt.
void RenderDevice::UpdateTexture(Id texture, int width, int height, PixelFormat format, const std::uint8_t* pixels,
                                 bool mipmaps) {
  GLuint name = nameOf(texture);
  auto it = device().textures.find(name);
  if (name == 0 || it == device().textures.end()) return;
  it->second = {width, height};
  glBindTexture(GL_TEXTURE_2D, name);
  specify(width, height, format, pixels, mipmaps);
}

// The mipmaps flag must say whether the texture has its smaller levels: a mipmap filter on a
// texture with the base level alone makes it incomplete.
void RenderDevice::SetSampling(Id texture, Sampling sampling, bool mipmaps) {
  GLuint name = nameOf(texture);
  if (name == 0) return;
  glBindTexture(GL_TEXTURE_2D, name);
  using F = Sampling::Filter;
  GLint mag = sampling.filter == F::Nearest ? GL_NEAREST : GL_LINEAR;
  // Magnifying never uses mipmaps, so the choice between levels affects the minifying filter
  // alone.
  GLint min = mag;
  if (mipmaps) min = sampling.filter == F::Nearest ? GL_NEAREST_MIPMAP_NEAREST
                     : sampling.filter == F::Linear ? GL_LINEAR_MIPMAP_NEAREST
                                                     : GL_LINEAR_MIPMAP_LINEAR;
  GLint wrap = sampling.wrap == Sampling::Wrap::Repeat ? GL_REPEAT
               : sampling.wrap == Sampling::Wrap::Clamp ? GL_CLAMP_TO_EDGE
                                                        : GL_MIRRORED_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void RenderDevice::DestroyTexture(Id texture) {
  GLuint name = nameOf(texture);
  // The erase doubles as the check that this is a known texture, so destroying it a second time
  // does nothing.
  if (name == 0 || device().textures.erase(name) == 0) return;
  glDeleteTextures(1, &name);
}

// Builds the texture, its framebuffer and, above one sample, a second framebuffer to draw into.
// The previous current target is bound again at the end, so creating a target does not redirect
// drawing.
Id RenderDevice::CreateTarget(int width, int height, PixelFormat format, int depthBits, int samples) {
  requireOpen("CreateTarget");
  if (width <= 0 || height <= 0) throw RenderError("a render target needs a positive size");
  Target t;
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.texture);
  device().textures[t.texture] = {width, height};
  glBindTexture(GL_TEXTURE_2D, t.texture);
  specify(width, height, format, nullptr, false);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request for 8 on a driver that allows 4 gives 4. The inner max keeps the upper bound from
  // falling below 1, which std::clamp does not allow.
  samples = std::clamp(samples, 1, std::max(maxSamples, 1));

  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  GLenum attachment = 0;
  // Depth belongs to the framebuffer that is drawn into, so here it goes on msaaFbo; the plain
  // framebuffer receives only resolved colour.
  if (samples > 1) {
    glGenFramebuffers(1, &t.msaaFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.msaaFbo);
    glGenRenderbuffers(1, &t.msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, t.msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, layoutOf(format).internal, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msaaColor);
    if (depthBits > 0) {
      t.msaaDepth = depthBuffer(width, height, depthBits, samples, attachment);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, t.msaaDepth);
    }
  } else if (depthBits > 0) {
    t.depth = depthBuffer(width, height, depthBits, 1, attachment);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, t.depth);
  }
  // Checks the framebuffer bound last, which is msaaFbo when there is one.
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Recorded before the status is looked at, so DestroyTarget can find and free the parts of an
  // incomplete target.
  device().targets.emplace(fbo, t);
  Id id = makeId(fbo);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    DestroyTarget(id);
    throw RenderError("a " + std::to_string(width) + "x" + std::to_string(height) + " render target is incomplete");
  }
  // New targets start defined: clear colour, far depth, zero stencil.
  const float clear[4] = {0, 0, 0, 0};
  // Clear acts on the bound framebuffer, which is still the new one, so it must run before
  // SetTarget.
  Clear(true, depthBits > 0, clear);
  SetTarget(device().current);
  return id;
}

// Averages the samples on each call, so after more drawing into a multisampled target, call this
// again even though the Id stays the same. The texture belongs to the target and is freed with it.
Id RenderDevice::TargetTexture(Id target) {
  GLuint fbo = nameOf(target);
  auto it = device().targets.find(fbo);
  if (fbo == 0 || it == device().targets.end()) return 0;
  resolve(fbo, it->second);
  return makeId(it->second.texture);
}

void RenderDevice::DestroyTarget(Id target) {
  Device& d = device();
  GLuint fbo = nameOf(target);
  auto it = d.targets.find(fbo);
  if (fbo == 0 || it == d.targets.end()) return;
  freeTarget(fbo, it->second);
  d.targets.erase(it);
  // Drawing falls back to the screen when the current target goes away.
  if (d.current == target) SetTarget(0);
}

// An unknown or destroyed target selects the screen, as 0 does.
void RenderDevice::SetTarget(Id target) {
  Device& d = device();
  if (d.context == EGL_NO_CONTEXT) return;
  requireOpen("SetTarget");
  auto it = d.targets.find(nameOf(target));
  if (target == 0 || it == d.targets.end()) {
    target = 0;
    it = d.targets.find(nameOf(d.screen));
    if (it == d.targets.end()) return;
  }
  d.current = target;
  // Binds for both reading and drawing, which is how other functions undo their temporary
  // bindings.
  glBindFramebuffer(GL_FRAMEBUFFER, it->second.msaaFbo != 0 ? it->second.msaaFbo : it->first);
  // The viewport returns to the full target on each call, so SetViewport has to come after
  // SetTarget and after calls that end in it, such as CopyTexture.
  glViewport(0, 0, it->second.width, it->second.height);
}

Id RenderDevice::CurrentTarget() { return device().current; }

// Stretches the texture over the whole current target. It does nothing when either of them is not
// live.
void RenderDevice::CopyTexture(Id texture) {
  Device& d = device();
  GLuint name = nameOf(texture);
  auto source = d.textures.find(name);
  auto target = d.targets.find(nameOf(d.current == 0 ? d.screen : d.current));
  if (name == 0 || source == d.textures.end() || target == d.targets.end()) return;
  if (target->second.msaaFbo != 0) {
    drawCopy(name, target->second);
    SetTarget(d.current);
    return;
  }
  GLuint read = 0;
  // A blit reads from a framebuffer, not from a texture, so the texture is attached to a temporary
  // one.
  glGenFramebuffers(1, &read);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->second.msaaFbo != 0 ? target->second.msaaFbo : target->first);
  glBlitFramebuffer(0, 0, source->second.first, source->second.second, 0, 0, target->second.width,
                    target->second.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glDeleteFramebuffers(1, &read);
  SetTarget(d.current);
}

void RenderDevice::SetViewport(int x, int y, int width, int height) {
  if (IsOpen()) glViewport(x, y, width, height);
}

void RenderDevice::Clear(bool color, bool depth, const float rgba[4], float depthValue) {
  if (!IsOpen()) return;
  requireOpen("Clear");
  GLbitfield mask = 0;
  if (color) {
    // glClear obeys the colour, depth and stencil write masks, so a mask left by UseProgram would
    // keep old contents. The masks stay open afterwards, and UseProgram sets the depth mask again.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClearDepthf(depthValue);
    glClearStencil(0);
    mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  }
  // The scissor rectangle would also limit the clear. It is left off.
  glDisable(GL_SCISSOR_TEST);
  glClear(mask);
}

// Returns four bytes per pixel, lowest row first as GL counts from the bottom: 2 by 3 pixels give
// 24 bytes. An empty area gives an empty vector.
std::vector<std::uint8_t> RenderDevice::ReadPixels(int x, int y, int width, int height) {
  requireOpen("ReadPixels");
  if (width <= 0 || height <= 0) return {};
  Device& d = device();
  Id current = d.current == 0 ? d.screen : d.current;
  GLuint fbo = nameOf(current);
  auto it = d.targets.find(fbo);
  if (it == d.targets.end()) throw RenderError("ReadPixels: no render target is set");
  resolve(fbo, it->second);
  // Needed after resolve, which leaves the current target bound; samples cannot be read directly,
  // so the averaged framebuffer is the source.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  SetTarget(d.current);
  return pixels;
}

Id RenderDevice::CreateProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  requireOpen("CreateProgram");
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Locations take effect at linking, so they are bound first. They must match the attribute order
  // in CreateMesh, which lets any mesh be drawn with any program.
  glBindAttribLocation(program, 0, "a_position");
  glBindAttribLocation(program, 1, "a_normal");
  glBindAttribLocation(program, 2, "a_uv");
  glBindAttribLocation(program, 3, "a_color");
  glLinkProgram(program);
  // The program keeps attached shaders alive, so deleting them now means they go away together
  // with it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    glDeleteProgram(program);
    log = trimmed(log);
    throw ProgramError("link", lineOfLog(log), log);
  }
  device().programs.insert(program);
  ++programsLinked;
  return makeId(program);
}

std::vector<Uniform> RenderDevice::Uniforms(Id program) {
  std::vector<Uniform> uniforms;
  GLuint name = nameOf(program);
  if (name == 0) return uniforms;
  GLint count = 0;
  glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char buffer[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(name, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
    Uniform u;
    u.name.assign(buffer, static_cast<std::size_t>(length));
    // GL reports an array under its first element: "lights[0]" is listed as "lights". The location
    // is asked for with the full name still in the buffer.
    if (u.name.ends_with("[0]")) u.name.resize(u.name.size() - 3);
    u.location = glGetUniformLocation(name, buffer);
    u.kind = kindOf(type);
    // Uniforms inside a uniform block have location -1 and cannot be set one by one, so they are
    // left out.
    if (u.location >= 0) uniforms.push_back(std::move(u));
  }
  return uniforms;
}

long RenderDevice::ProgramsLinked() { return programsLinked; }

void RenderDevice::DestroyProgram(Id program) {
  GLuint name = nameOf(program);
  if (name == 0 || device().programs.erase(name) == 0) return;
  glDeleteProgram(name);
}

Id RenderDevice::CreateMesh(std::span<const float> vertices, std::span<const std::uint32_t> indices) {
  requireOpen("CreateMesh");
  Mesh m;
  m.count = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.indices);
  // The vertex array remembers this binding, so it has to be bound already, and DrawMesh needs no
  // index buffer of its own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = kVertexFloats * sizeof(float);
  // Position, normal, uv and colour, interleaved. Offsets come to 0, 3, 6 and 8 floats, or 0, 12,
  // 24 and 32 bytes.
  const int sizes[] = {3, 3, 2, 4};
  std::size_t offset = 0;
  for (GLuint attribute = 0; attribute < 4; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(sizes[attribute]);
  }
  // Unbound so that a later index buffer binding does not change this mesh.
  glBindVertexArray(0);
  device().meshes.emplace(m.vao, m);
  return makeId(m.vao);
}

void RenderDevice::DestroyMesh(Id mesh) {
  GLuint vao = nameOf(mesh);
  auto it = device().meshes.find(vao);
  if (vao == 0 || it == device().meshes.end()) return;
  freeMesh(it->second);
  device().meshes.erase(it);
}

// Sets each part of the pass state in both directions, on or off, so nothing carries over from the
// pass before. Call it before SetUniform, which writes to the program in use.
void RenderDevice::UseProgram(Id program, const PassState& state) {
  GLuint name = nameOf(program);
  if (name == 0) return;
  requireOpen("UseProgram");
  glUseProgram(name);
  if (state.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(factorOf(state.srcFactor), factorOf(state.dstFactor));
  } else {
    glDisable(GL_BLEND);
  }
  if (state.cull == PassState::Cull::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(state.cull == PassState::Cull::Back ? GL_BACK : GL_FRONT);
  }
  // Stays on even for Compare::Always, because GL writes no depth while the test is disabled.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(compareOf(state.depthTest));
  glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
  if (state.stencil) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(compareOf(state.stencilCompare), state.stencilRef, state.stencilReadMask);
    glStencilMask(state.stencilWriteMask);
    // GL takes the stencil failure first, then the depth failure, then the pass.
    glStencilOp(stencilOpOf(state.stencilFail), stencilOpOf(state.stencilDepthFail), stencilOpOf(state.stencilPass));
  } else {
    glDisable(GL_STENCIL_TEST);
  }
}

// Sets one value, so for an array that is the first element. Int, Sampler2D and Other kinds are
// ignored here; whole numbers and texture units go through the other overload.
void RenderDevice::SetUniform(const Uniform& uniform, const float* values) {
  switch (uniform.kind) {
    case Uniform::Kind::Float: glUniform1fv(uniform.location, 1, values); break;
    case Uniform::Kind::Vec2: glUniform2fv(uniform.location, 1, values); break;
    case Uniform::Kind::Vec3: glUniform3fv(uniform.location, 1, values); break;
    case Uniform::Kind::Vec4: glUniform4fv(uniform.location, 1, values); break;
    // GL_FALSE means the 16 floats are taken column by column.
    case Uniform::Kind::Mat4: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, values); break;
    default: break;
  }
}

void RenderDevice::SetUniform(const Uniform& uniform, int value) { glUniform1i(uniform.location, value); }

// An Id that is not live binds name 0 and so clears the unit. Creating, updating or resampling a
// texture binds it on the active unit, so do that before binding textures for a draw.
void RenderDevice::BindTexture(int unit, Id texture) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, nameOf(texture));
}

// Draws with whatever target, program, uniforms and textures are set at the time; a mesh that is
// not live draws nothing.
void RenderDevice::DrawMesh(Id mesh) {
  auto it = device().meshes.find(nameOf(mesh));
  if (it == device().meshes.end()) return;
  glBindVertexArray(it->second.vao);
  glDrawElements(GL_TRIANGLES, it->second.count, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace Engine::Render
