/*
 * Runs the desktop side of the game loop on one shared state: window, renderer, sound and the
 * queued SDL events. Opening builds these in order and gives up with null if the font atlas,
 * window or renderer fails. In a frame, ReadInput queues events and updates the screen size, Poll
 * hands the queue to the input system, Present draws the active scene, and WaitForNextFrame holds
 * the frame rate. Poll has to come between two ReadInput calls, or the queued input is thrown
 * away.
 */
#include "engine/desktop/desktop_backend.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/desktop/audio_output.h"
#include "engine/desktop/font_atlas.h"
#include "engine/desktop/render_frame.h"
#include "engine/desktop/renderer.h"
#include "engine/desktop/scene_view.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/sdl_input.h"
#include "engine/ui/canvas.h"

namespace engine::desktop {
namespace {

using Clock = std::chrono::steady_clock;

// Glyphs are rasterised at this size and scaled; large enough for titles, small enough that the
// atlas stays a few megabytes.
constexpr int kAtlasPixelSize = 48;

}  // namespace

// Members are destroyed in reverse order, so the renderer goes before the atlas it was created
// from, and both go before the window.
struct DesktopBackend::Impl {
  DesktopOptions options;
  Clock::time_point opened;
  Clock::time_point lastFrame;
  double firstFrameSeconds = -1;
  std::unique_ptr<Window> window;
  std::unique_ptr<FontAtlas> atlas;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<AudioOutput> audio;
  SceneView sceneView;
  RenderFrame frame;
  SdlInputTranslator translator;
  std::vector<SDL_Event> pending;
  bool polled = false;
  // Stays set until the next Poll, so the release of held input still reaches a feed when a frame
  // goes by unpolled.
  bool focusLost = false;
  int presented = 0;
  bool softwareDriver = false;
  bool screenshotSaved = false;
  std::string error;

  void SyncScreen() {
    int ww = 0, wh = 0;
    window->WindowSize(ww, wh);
    const int w = window->Width(), h = window->Height();
    translator.SetSurface(w, h, ww, wh);
    // Compared before SetSize overwrites the old size; afterwards the two would always match and
    // the canvases would not refit.
    const bool resized = w != Screen::Width() || h != Screen::Height();
    Screen::SetSize(w, h);
    // Overlay canvases fit themselves to the screen.
    if (resized) Canvas::RefreshAll(SceneManager::GetActiveScene());
    Screen::SetOrientation(w >= h ? ScreenOrientation::kLandscapeLeft
                                  : ScreenOrientation::kPortrait);
  }

  void ApplyPlatform() {
    window->SetFullScreen(Screen::FullScreen());
    const CursorLockMode lock = Cursor::LockState();
    window->SetMouseLocked(lock == CursorLockMode::kLocked);
    window->SetMouseConfined(lock == CursorLockMode::kConfined);
    window->SetCursorVisible(Cursor::Visible() && lock != CursorLockMode::kLocked);
    translator.SetRelativeMode(lock == CursorLockMode::kLocked);
    window->SetSwapInterval(Application::VSyncCount());
  }
};

DesktopBackend::DesktopBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
DesktopBackend::~DesktopBackend() {
  // Clears the global device only if it is still this backend's own, so one installed later is
  // left alone. It runs before the audio object is freed, which keeps the global from dangling.
  if (&Audio::Device() == _impl->audio.get()) Audio::SetDevice(nullptr);
}

std::unique_ptr<DesktopBackend> DesktopBackend::Open(const DesktopOptions& options,
                                                     std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  impl->opened = Clock::now();
  impl->atlas = FontAtlas::Build(options.fontDir, kAtlasPixelSize, error);
  if (!impl->atlas) return nullptr;
  impl->window = Window::Open(options.window, error);
  if (!impl->window) return nullptr;
  impl->renderer = Renderer::Create(*impl->atlas, error);
  if (!impl->renderer) return nullptr;
  // A software rasteriser shades every pixel on the CPU: only the lowest level keeps it smooth.
  // Any level chosen (on the command line, restored from a save, picked in the settings) wins.
  const std::string rendererName = impl->window->RendererName();
  impl->softwareDriver = IsSoftwareRenderer(rendererName);
  if (impl->softwareDriver && QualitySettings::SetDefaultQualityLevel(0)) {
    Debug::Log("Renderer: " + rendererName + " is a software rasteriser, so the quality level is " +
               QualitySettings::Names().front() + " unless one is chosen");
  } else if (impl->softwareDriver) {
    Debug::Log(
        "Renderer: " + rendererName + " is a software rasteriser, but the quality level " +
        QualitySettings::Names()[static_cast<std::size_t>(QualitySettings::GetQualityLevel())] +
        " was chosen (saved or on the command line), so it stays");
  }
  // Both calls return an object even without a working device, so the pointer is not null from
  // here on.
  impl->audio = options.sound ? AudioOutput::Open(options.audioDevice) : AudioOutput::Muted();
  Audio::SetDevice(impl->audio.get());
  Application::SetPlatform(RuntimePlatform::kDesktop);
  Screen::SetFullScreen(options.window.fullScreen);
  impl->SyncScreen();
  // Taken again at the end so that loading time does not count against the first frame's deadline.
  impl->lastFrame = Clock::now();
  return std::make_unique<DesktopBackend>(std::move(impl));
}

void DesktopBackend::ReadInput() {
  Impl& s = *_impl;
  // Events nobody polled last frame are dropped with the frame.
  if (!s.polled) {
    // Swallows input when no input system polls the backend.
    NullInputFeed discard;
    for (const SDL_Event& e : s.pending) s.translator.Translate(e, discard);
  }
  s.pending.clear();
  s.polled = false;
  s.window->PollEvents([&](const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
      Application::Quit();
    } else if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        s.focusLost = true;
        Application::SetFocused(false);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        Application::SetFocused(true);
      }
    } else {
      s.pending.push_back(e);
    }
  });
  // Runs after the events are pumped, so a resize among them is picked up in the same frame.
  s.SyncScreen();
}

void DesktopBackend::Poll(InputFeed& feed) {
  Impl& s = *_impl;
  s.polled = true;
  for (const SDL_Event& e : s.pending) s.translator.Translate(e, feed);
  s.pending.clear();
  // Releasing comes after the queued events, so a key pressed in the same batch is let go as well.
  if (s.focusLost) {
    s.translator.ReleaseAll(feed);
    s.focusLost = false;
  }
}

void DesktopBackend::Present() {
  Impl& s = *_impl;
  // Done before the size is read, since entering or leaving full screen can change it.
  s.ApplyPlatform();
  const int w = s.window->Width(), h = s.window->Height();
  s.sceneView.Gather(SceneManager::GetActiveScene(), *s.atlas, h, s.frame);
  s.renderer->Render(s.frame, w, h,
                     QualityProfileFor(QualitySettings::GetQualityLevel(), s.softwareDriver));
  ++s.presented;
  // The count has already gone up, so 1 means the first frame. A number that has already passed
  // does not match again.
  if (!s.options.screenshotPath.empty() && s.presented == s.options.screenshotFrame) {
    std::string error;
    // The pixels are read before the swap, because the back buffer's contents are undefined after
    // it.
    s.screenshotSaved =
        WritePng(s.options.screenshotPath, w, h, s.renderer->ReadPixels(w, h), &error);
    if (!s.screenshotSaved) {
      s.error = error;
      Debug::LogError("Screenshot: " + error);
    }
  }
  s.window->SwapBuffers();
  if (s.firstFrameSeconds < 0) {
    s.firstFrameSeconds = std::chrono::duration<double>(Clock::now() - s.opened).count();
  }
}

void DesktopBackend::WaitForNextFrame() {
  Impl& s = *_impl;
  const int fps = Application::TargetFrameRate();
  if (Application::VSyncCount() == 0 && fps > 0) {
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // At 100 fps the period is 10 ms: a call 4 ms after lastFrame sleeps 6 ms, and lastFrame moves
    // on by exactly 10. A call 35 ms after it does not sleep, and lastFrame becomes the later of
    // 10 and 25, so at most one period of delay is carried over.
    const auto deadline = s.lastFrame + period;
    if (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
    // A late frame starts the next period from now rather than hurrying to catch up.
    s.lastFrame = std::max(deadline, Clock::now() - period);
  } else {
    // Kept current while the timer is off, so switching it on does not start from an old time.
    s.lastFrame = Clock::now();
  }
}

int DesktopBackend::PresentedFrames() const {
  return _impl->presented;
}
void DesktopBackend::SetScreenshotFrame(int presentedFrame) {
  _impl->options.screenshotFrame = presentedFrame;
}

bool DesktopBackend::ScreenshotSaved() const {
  return _impl->screenshotSaved;
}
// Holds only a failed screenshot's message; failures while opening go out through Open's error
// pointer.
const std::string& DesktopBackend::Error() const {
  return _impl->error;
}
// Negative until the first Present has finished; the time counts from the start of Open, atlas
// building included.
double DesktopBackend::SecondsToFirstFrame() const {
  return _impl->firstFrameSeconds;
}
// Present refills this same object, so a reference kept across frames shows the newer one.
const RenderFrame& DesktopBackend::LastFrame() const {
  return _impl->frame;
}
const RenderStats& DesktopBackend::LastFrameStats() const {
  return _impl->renderer->Stats();
}
Window& DesktopBackend::window() {
  return *_impl->window;
}
AudioOutput& DesktopBackend::audio() {
  return *_impl->audio;
}

}  // namespace engine::desktop
