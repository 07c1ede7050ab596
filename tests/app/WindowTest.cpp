// game-client --window under Xvfb: the frames a script draws appear in the
// window, real X input reaches the script, the screen follows the window's
// size, and closing the window ends the run.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/TempFolder.h"

// POSIX leaves it to the program to declare this variable. environmentWith reads it.
extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for a loaded machine; the waits end as soon as what they wait for is there.
constexpr auto kPatience = std::chrono::seconds(30);

// Returns the first match in the order of PATH, as a shell would, or nothing, which makes the
// fixture skip its tests.
std::optional<fs::path> findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path == nullptr ? "/usr/bin:/bin" : path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    fs::path candidate = fs::path(folder) / name;
    // access with X_OK asks whether this user may execute the file, so an entry without that
    // permission is passed over.
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// The environment of this process with DISPLAY replaced (or removed when empty).
std::vector<std::string> environmentWith(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    // WAYLAND_DISPLAY goes too, or a child could open its window in the desktop session of whoever
    // runs the tests instead of on the given X display.
    if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=")) env.push_back(entry);
  }
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  return env;
}

// A child process with its output in a file; stopped if it is still running at the end.
class Process {
 public:
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& output,
          int keepFd = -1) {
    // The arrays hold pointers into argv and env, not copies. They are built before fork, so the
    // child has nothing left to allocate before execve, and both need a null pointer at the end.
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_ = fork();
    if (pid_ == 0) {
      // Both streams share one open file and so one write position, which keeps their texts from
      // overwriting each other.
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      // The child inherits the test's descriptors. Closing them keeps it from holding pipe ends or
      // connections open, while keepFd stays open under the same number, because the child is told
      // that number on its command line.
      for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
      // execve does not search PATH, so the first argument must be the path of the program.
      execve(args[0], args.data(), envp.data());
      // Reached only when execve failed. _exit skips the exit handlers and stream buffers copied
      // from the test process, and 127 is the shell's code for a command that was not found.
      _exit(127);
    }
    close(out);
  }
  ~Process() {
    // Zero means that Wait has already collected the child, and -1 that fork failed. Passing -1 to
    // kill would signal every process this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Collects the child so that it does not remain as a zombie, and waits until it has really
    // ended.
    waitpid(pid_, nullptr, 0);
  }
  // A copy would signal and wait for the same child a second time.
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The exit code, or nothing if it is still running after kPatience or was
  // ended by a signal.
  std::optional<int> Wait() {
    auto deadline = Clock::now() + kPatience;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running. On a timeout pid_ keeps
    // its value, so the destructor still stops the child.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The system may reuse the number once the child is collected, so the destructor must not
    // signal it any more.
    pid_ = 0;
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
};

// Xvfb with one 320x240 screen, on a display number it picks as free.
class XServer {
 public:
  XServer(const fs::path& xvfb, const fs::path& log) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
    // The write end of the pipe is passed twice: as text, so that Xvfb knows where to write, and
    // as keepFd, so that it is still open after execve.
    server_.emplace(std::vector<std::string>{xvfb.string(), "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                             "320x240x24", "-nolisten", "tcp"},
                    environmentWith(""), log, ready[1]);
    // The read below ends only when no write end is open. If this copy stayed open, an Xvfb that
    // died early would leave the test waiting forever.
    close(ready[1]);
    // Xvfb writes the number once it accepts clients.
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    // No digits means that the pipe closed before a number came. Throwing here destroys server_,
    // which stops the process if it is still running.
    if (number.empty()) throw std::runtime_error("Xvfb did not start: see " + log.string());
    display_ = ":" + number;
  }
  const std::string& display() const { return display_; }

 private:
  // Optional because the process can start only after the pipe exists, in the body of the
  // constructor.
  std::optional<Process> server_;
  std::string display_;
};

struct Rgb {
  int r, g, b;
  // The tolerance of 2 absorbs rounding: a channel of 0.5 is 127.5 out of 255 and may come out as
  // 127 or 128.
  bool near(const Rgb& o) const { return std::abs(r - o.r) <= 2 && std::abs(g - o.g) <= 2 && std::abs(b - o.b) <= 2; }
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// What an X client sees of the display: the client's window, its pixels, and
// the input XTest feeds the server.
class XClient {
 public:
  explicit XClient(const std::string& display) : x_(XOpenDisplay(display.c_str())) {
    // A constructor that throws is not followed by its destructor, so XCloseDisplay never receives
    // a null display.
    if (x_ == nullptr) throw std::runtime_error("cannot open display " + display);
  }
  ~XClient() { XCloseDisplay(x_); }
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // The mapped top-level window named `title`, or 0.
  Window Find(const char* title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    // Lists only the direct children of the root window. Xvfb runs here without a window manager,
    // which might otherwise put the client's window inside a frame of its own.
    XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && found == 0; ++i) {
      char* name = nullptr;
      XWindowAttributes attributes;
      if (XFetchName(x_, children[i], &name) != 0 && name != nullptr) {
        // A window has to be viewable before its pixels can be read with XGetImage, so one that is
        // created but not yet shown does not count.
        if (std::string(name) == title && XGetWindowAttributes(x_, children[i], &attributes) &&
            attributes.map_state == IsViewable)
          found = children[i];
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  XWindowAttributes Attributes(Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(x_, w, &a);
    return a;
  }

  // The pixel at (x, y) of the window, rows from its top.
  Rgb Pixel(Window w, int x, int y) {
    XImage* image = XGetImage(x_, w, x, y, 1, 1, AllPlanes, ZPixmap);
    // These values match none of the colours the tests wait for, since each of those has a channel
    // at 255.
    if (image == nullptr) return {-1, -1, -1};
    unsigned long p = XGetPixel(image, 0, 0);
    // Shifts the mask down to its lowest set bit and the pixel by as much. For pixel 0xFF8000 and
    // mask 0xFF00 the shift is 8, and 0xFF80 & 0xFF gives 128. Results run from 0 to 255 because
    // the screen has 24 bits of colour, 8 for each channel.
    auto channel = [p](unsigned long mask) {
      int shift = 0;
      while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++shift;
      return static_cast<int>((p >> shift) & mask);
    };
    Rgb c{channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)};
    XDestroyImage(image);
    return c;
  }

  // Moves the pointer to (x, y) of the window, rows from its top.
  void MovePointer(Window w, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    // XTest places the pointer in coordinates of the root window, so the window's own position has
    // to be added first.
    XTranslateCoordinates(x_, w, DefaultRootWindow(x_), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(x_, -1, rootX, rootY, 0);
    // Xlib holds requests in a buffer, and nothing here waits for a reply that would send them.
    XFlush(x_);
  }
  // The click lands wherever the pointer is, so MovePointer has to come first.
  void Click(unsigned button) {
    XTestFakeButtonEvent(x_, button, True, 0);
    XTestFakeButtonEvent(x_, button, False, 0);
    XFlush(x_);
  }
  void Press(KeySym key) {
    // XTest works with the physical key, so the symbol is looked up in the server's keyboard map.
    KeyCode code = XKeysymToKeycode(x_, key);
    XTestFakeKeyEvent(x_, code, True, 0);
    XTestFakeKeyEvent(x_, code, False, 0);
    XFlush(x_);
  }
  // Returns before the window has changed, so callers poll for the new size.
  void Resize(Window w, unsigned width, unsigned height) {
    XResizeWindow(x_, w, width, height);
    XFlush(x_);
  }
  // What a window manager sends when the user closes the window.
  void Close(Window w) {
    // This asks the client to close and destroys nothing itself; the client has to act on the
    // message.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With no event mask, the server delivers the event to the client that created the window.
    XSendEvent(x_, w, False, NoEventMask, &e);
    XFlush(x_);
  }

 private:
  Display* x_;
};

// Calls done every 20 ms, possibly many times, so it must bear repeating. Returning false instead
// of failing lets the caller add its own message.
bool waitFor(const std::function<bool()>& done) {
  for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline;
       std::this_thread::sleep_for(std::chrono::milliseconds(20)))
    if (done()) return true;
  return false;
}

// A file that cannot be opened gives an empty string. The text may be incomplete while the client
// is still running.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Clears the screen each frame: orange, green once the primary button went
// down, blue once space went down; prints what it saw.
const char* kColourScript = R"(
local colour = Engine.Color(1, 0.5, 0, 1)
local w, h = 0, 0
function OnGameUpdate(e, r)
  local I = Engine.Input
  if Engine.Screen.width ~= w or Engine.Screen.height ~= h then
    w, h = Engine.Screen.width, Engine.Screen.height
    print('screen', w, h)
  end
  if I.GetMouseButtonDown(0) then
    print(string.format('click %.0f %.0f', I.mousePosition.x, I.mousePosition.y))
    colour = Engine.Color(0, 1, 0, 1)
  end
  if I.GetKeyDown('space') then
    print('key space')
    colour = Engine.Color(0, 0, 1, 1)
  end
  Engine.GL.Clear(false, true, colour)
end
)";

const Rgb kOrange{255, 128, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};

class ClientWindow : public testing::Test {
 protected:
  // Done here and not in a constructor, because GTEST_SKIP in SetUp keeps the test body from
  // running.
  void SetUp() override {
    std::optional<fs::path> xvfb = findProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (scripts/bootstrap installs it): --window is not tested";
    folder.Write("LuaScripts/main.lua.bytes", kColourScript);
    folder.Write("LuaScripts/prefileList.bytes", "main.lua.bytes\n");
    server.emplace(*xvfb, folder.Path() / "xvfb.log");
  }

  // Each option is its own element and no shell is involved, so paths need no quoting.
  std::vector<std::string> Command(const std::string& frames) {
    return {(fs::path(GAME_RUNTIME_DIR) / "game-client").string(), "--window", "--screen", "64x48", "--entry", "pc",
            "--workdir", folder.Path().string(), "--persistent", (folder.Path() / "persistent").string(),
            "--frames", frames};
  }

  fs::path Output() const { return folder.Path() / "client.log"; }

  // Members are destroyed in reverse order, so Xvfb is stopped before the folder that holds its
  // log goes away.
  TestSupport::TempFolder folder;
  std::optional<XServer> server;
};

TEST_F(ClientWindow, ShowsTheFramesTakesInputFollowsItsSizeAndQuitsWhenClosed) {
  // The frame count is far beyond what the steps below need, so that closing the window is what
  // ends the run.
  Process client(Command("100000"), environmentWith(server->display()), Output());
  XClient x(server->display());

  Window window = 0;
  // Waits for the window and its colour together, because a window can be visible before its first
  // frame is drawn.
  ASSERT_TRUE(waitFor([&] {
    window = x.Find("game-client");
    return window != 0 && x.Pixel(window, 32, 24).near(kOrange);
  })) << "no orange game-client window; client said:\n" << readFile(Output());
  XWindowAttributes a = x.Attributes(window);
  EXPECT_EQ(a.width, 64);
  EXPECT_EQ(a.height, 48);
  // The four corners show that the frame fills the window exactly, up to column 63 and row 47.
  for (auto [px, py] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 47}})
    EXPECT_TRUE(x.Pixel(window, px, py).near(kOrange)) << px << "," << py << ": " << x.Pixel(window, px, py);

  // Row 5 from the top is row 42 from the bottom.
  x.MovePointer(window, 10, 5);
  x.Click(Button1);
  // Waiting for each colour before the next input fixes the order of the printed lines checked at
  // the end.
  ASSERT_TRUE(waitFor([&] { return x.Pixel(window, 32, 24).near(kGreen); })) << x.Pixel(window, 32, 24);
  x.Press(XK_space);
  ASSERT_TRUE(waitFor([&] { return x.Pixel(window, 32, 24).near(kBlue); })) << x.Pixel(window, 32, 24);

  x.Resize(window, 80, 60);
  // Pixel (79, 59) lies outside the old 64x48 area, so it turns blue only if drawing follows the
  // new size. The width is tested first because XGetImage may not read beyond the window.
  ASSERT_TRUE(waitFor([&] { return x.Attributes(window).width == 80 && x.Pixel(window, 79, 59).near(kBlue); }))
      << x.Pixel(window, 79, 59);

  x.Close(window);
  // The log is read only after the client has ended, when all its output has been written.
  std::optional<int> exitCode = client.Wait();
  std::string output = readFile(Output());
  ASSERT_EQ(exitCode, 0) << output;
  std::size_t at = 0;
  // The click 5 rows from the top is reported as 48-1-5=42, since the script counts rows from the
  // bottom.
  for (const char* expected : {"screen\t64\t48", "click 10 42", "key space", "screen\t80\t60"}) {
    std::size_t found = output.find(expected, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << expected << "\n" << output;
    at = found;
  }
}

// Nothing closes the window here, so the run can end with 0 only through its frame count.
TEST_F(ClientWindow, EndsAfterTheFramesAskedFor) {
  Process client(Command("3"), environmentWith(server->display()), Output());
  std::optional<int> exitCode = client.Wait();
  std::string output = readFile(Output());
  EXPECT_EQ(exitCode, 0) << output;
  EXPECT_NE(output.find("screen\t64\t48"), std::string::npos) << output;
}

TEST(ClientWindowOptions, NoDisplayIsAClearError) {
  TestSupport::TempFolder folder;
  // Without the fixture this needs no Xvfb. The environment has no display at all, so opening the
  // window must fail with code 1.
  Process client({(fs::path(GAME_RUNTIME_DIR) / "game-client").string(), "--window", "--frames", "1", "--persistent",
                  (folder.Path() / "persistent").string()},
                 environmentWith(""), folder.Path() / "client.log");
  EXPECT_EQ(client.Wait(), 1);
  EXPECT_NE(readFile(folder.Path() / "client.log").find("game-client: cannot open a window: "), std::string::npos)
      << readFile(folder.Path() / "client.log");
}

TEST(ClientWindowOptions, AWindowNeedsRendering) {
  TestSupport::TempFolder folder;
  Process client({(fs::path(GAME_RUNTIME_DIR) / "game-client").string(), "--window", "--no-render", "--frames", "1"},
                 environmentWith(""), folder.Path() / "client.log");
  // No display is set here either, yet the code is 2 and not 1: the clash of options is reported
  // before a window is tried.
  EXPECT_EQ(client.Wait(), 2);
  EXPECT_NE(readFile(folder.Path() / "client.log").find("--no-render excludes --window"), std::string::npos)
      << readFile(folder.Path() / "client.log");
}

}  // namespace
