#pragma once

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/desktop/window.h"
#include "engine/input/input_feed.h"

namespace engine::desktop {

class AudioOutput;
class FontAtlas;
class Renderer;
struct RenderFrame;
struct RenderStats;

struct DesktopOptions {
  WindowOptions window;
  std::string fontDir;         // empty: the system's font folder
  std::string screenshotPath;  // empty: no screenshot
  int screenshotFrame = 1;     // the presented frame (counted from 1) that is saved; 0: none yet
  bool sound = true;
  std::string audioDevice;  // empty: the default device
};

// The game on a desktop: a window, the renderer, the sound output and the device events. It is
// a runtime system (it reads the window's events first in each frame and draws and plays the
// active scene last) and an input device (the input system polls it for this frame's events).
class DesktopBackend final : public RuntimeSystem, public InputDevice {
 public:
  static std::unique_ptr<DesktopBackend> Open(const DesktopOptions& options, std::string* error);
  ~DesktopBackend() override;
  DesktopBackend(const DesktopBackend&) = delete;
  DesktopBackend& operator=(const DesktopBackend&) = delete;

  // Window events: size into Screen, close into Application::Quit; input events are kept for
  // Poll.
  void ReadInput() override;
  void Poll(InputFeed& feed) override;
  // Applies Screen, Cursor and Application settings, draws, plays, saves the screenshot, and
  // shows the frame.
  void Present() override;

  // Sleeps out the rest of the frame when Application::TargetFrameRate asks for fewer frames
  // than the machine makes (vertical sync, when on, paces instead).
  void WaitForNextFrame();

  int PresentedFrames() const;
  // Saves the given presented frame (counted from 1) instead of the options' one; 0 saves none.
  void SetScreenshotFrame(int presentedFrame);
  bool ScreenshotSaved() const;
  // Empty unless something failed after opening (the screenshot could not be written).
  const std::string& Error() const;
  // Seconds from Open until the first frame was shown.
  double SecondsToFirstFrame() const;
  const RenderFrame& LastFrame() const;
  // What the renderer drew of it.
  const RenderStats& LastFrameStats() const;
  Window& window();
  AudioOutput& audio();

  struct Impl;
  explicit DesktopBackend(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine::desktop
