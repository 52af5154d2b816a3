#pragma once

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine::desktop {

struct WindowOptions {
  std::string title = "Restroom Loop";
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
};

// The SDL window with its OpenGL 3.3 core context, current on the thread that opened it.
class Window {
 public:
  // Null, with the reason in `error`, when there is no display to open a window on (the message
  // then names --headless) or no suitable OpenGL context.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the drawable area in pixels (may differ from the window size on high-DPI screens).
  int Width() const;
  int Height() const;
  // In SDL's window coordinates, which mouse events use.
  void WindowSize(int& width, int& height) const;
  bool FullScreen() const { return _fullScreen; }
  void SetFullScreen(bool fullScreen);
  // Relative mouse mode: the cursor is hidden and held, and only motion is reported.
  void SetMouseLocked(bool locked);
  void SetMouseConfined(bool confined);
  void SetCursorVisible(bool visible);
  // 0: no vertical sync; 1: every blank; more are treated as 1 (SDL has no finer control).
  void SetSwapInterval(int interval);
  void SwapBuffers();
  // Hands every pending event to `handler`.
  void PollEvents(const std::function<void(const SDL_Event&)>& handler);
  // The OpenGL renderer's name ("llvmpipe ..." under Mesa's software rasteriser).
  std::string RendererName() const;

  struct Handles;
  explicit Window(std::unique_ptr<Handles> handles);

 private:
  std::unique_ptr<Handles> _handles;
  bool _fullScreen = false;
  int _swapInterval = -2;
  bool _locked = false;
  bool _confined = false;
  bool _cursorVisible = true;
};

}  // namespace engine::desktop
