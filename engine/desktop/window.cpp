/*
 * Opens an SDL window with an OpenGL context and passes window, mouse and buffer-swap requests on
 * to SDL. Open chooses a video driver, starts the subsystems, then creates the window and its
 * context, storing each in Handles so that a later failure releases what already exists. The
 * setters for full screen, mouse, cursor and swap interval remember the last value and skip the
 * SDL call when it is unchanged.
 */
#include "engine/desktop/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::desktop {

// Owns the SDL objects and subsystems. Create it only after video and events have started, since
// its destructor always quits them.
struct Window::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Reverse order of creation: the context goes before its window, and the window before the video
  // subsystem it lives in.
  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (gameControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  bool gameControllers = false;
};

namespace {

constexpr const char* kNoDisplay =
    "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?). Run with --headless "
    "to play without a window, or start the game under xvfb-run.";

// Wayland needs its socket: WAYLAND_DISPLAY as a full path, or a folder XDG_RUNTIME_DIR to find
// it in. Without either, SDL's attempt only makes libwayland print that XDG_RUNTIME_DIR is
// invalid before our own message.
bool WaylandReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  // A full path is taken as reachable without looking for the socket itself.
  if (display && display[0] == '/') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  // The error_code overload makes a failed lookup count as false instead of throwing.
  return runtime && runtime[0] == '/' && std::filesystem::is_directory(runtime, ec);
}

// SDL's video drivers in its own order, without Wayland.
std::string DriversWithoutWayland() {
  // Builds the comma-separated form the hint takes: "x11,wayland,KMSDRM" would become
  // "x11,KMSDRM".
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (name == "wayland") continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  return drivers;
}

}  // namespace

Window::Window(std::unique_ptr<Handles> handles) : _handles(std::move(handles)) {}
// Defined here because destroying the unique_ptr needs the complete Handles type, which the header
// only declares.
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  // A driver chosen through the environment is left alone. The hint has to be set before the video
  // subsystem starts, as that is when SDL picks its driver.
  if (!requested && !WaylandReachable()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversWithoutWayland().c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = std::string(kNoDisplay) + " (SDL: " + SDL_GetError() + ")";
    return nullptr;
  }
  // From here on, every early return shuts the subsystems down through Handles.
  auto handles = std::make_unique<Handles>();
  // Pads are welcome, not needed: without the subsystem the keyboard and mouse still play.
  handles->gameControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Without a display SDL falls back to drivers that show nothing; a player who asked for a
  // window must hear that, unless such a driver was chosen on purpose.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // The whole variable is compared: "dummy" permits the dummy driver, but a list such as
  // "x11,dummy" that ends up on it is still refused.
  if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
    *error = kNoDisplay;
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Requests no depth bits for the window's own framebuffer, so drawing straight to it can't count
  // on a depth test.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  handles->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!handles->window) {
    *error = std::string("cannot open a window: ") + SDL_GetError() + ". " + kNoDisplay;
    return nullptr;
  }
  handles->context = SDL_GL_CreateContext(handles->window);
  if (!handles->context) {
    *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(handles->window, handles->context);
  auto window = std::make_unique<Window>(std::move(handles));
  // Set directly, as the window was created in this state; left false, a later
  // SetFullScreen(false) would look like no change and be skipped.
  window->_fullScreen = options.fullScreen;
  return window;
}

// Asked of SDL on each call, so the result follows resizing.
int Window::Width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_handles->window, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_handles->window, &w, &h);
  return h;
}

void Window::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(_handles->window, &width, &height);
}

void Window::SetFullScreen(bool fullScreen) {
  if (fullScreen == _fullScreen) return;
  _fullScreen = fullScreen;
  SDL_SetWindowFullscreen(_handles->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetMouseLocked(bool locked) {
  if (locked == _locked) return;
  _locked = locked;
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void Window::SetMouseConfined(bool confined) {
  if (confined == _confined) return;
  _confined = confined;
  SDL_SetWindowGrab(_handles->window, confined ? SDL_TRUE : SDL_FALSE);
}

void Window::SetCursorVisible(bool visible) {
  if (visible == _cursorVisible) return;
  _cursorVisible = visible;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::SetSwapInterval(int interval) {
  // Negative values become 0 and 2 becomes 1. The field starts at -2, which this can't produce, so
  // the first call always reaches SDL.
  interval = interval > 0 ? 1 : 0;
  if (interval == _swapInterval) return;
  _swapInterval = interval;
  SDL_GL_SetSwapInterval(interval);
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(_handles->window);
}

// Runs the handler synchronously until the queue is empty. The same event object is reused for
// each one, so a handler must copy what it wants to keep.
void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handler(event);
}

std::string Window::RendererName() const {
  // glGetString returns null on an error.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "unknown";
}

}  // namespace engine::desktop
