#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr Vector2 kSliderAt{640, 40};
// Where the mouse clicks: the first button of this row.
constexpr int kClickRow = 5;
constexpr Vector2 kClickAt{50, 430};

// A 1280 x 720 overlay canvas in a canvas group: ten panels of twenty 50 x 50 button images each
// (200 ray-cast targets) and a slider along the bottom, in a scene with `props` other objects
// (the room behind the menu).
class Menu {
 public:
  explicit Menu(int props) {
    engine::Debug::SetConsoleEnabled(false);
    engine::SceneManager::Reset();
    engine::Screen::SetSize(1280, 720);
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<engine::Canvas>().SetReferenceResolution({1280, 720});
    root.AddComponent<engine::CanvasGroup>();
    for (int row = 0; row < kRows; ++row) {
      GameObject& panel = scene.CreateGameObject("Panel", &root.transform());
      panel.AddComponent<RectTransform>().SetLayout({0, 0}, {1, 0}, {0.5f, 0},
                                                    {0, 100.0f + 60 * row}, {0, 60});
      for (int column = 0; column < kColumns; ++column) {
        GameObject& item = scene.CreateGameObject("Item", &panel.transform());
        item.AddComponent<RectTransform>().SetLayout({0, 0}, {0, 0}, {0, 0},
                                                     {20.0f + 62 * column, 5}, {50, 50});
        item.AddComponent<engine::Image>();
        item.AddComponent<engine::Button>();
      }
    }
    GameObject& sliderObject = scene.CreateGameObject("Slider", &root.transform());
    sliderObject.AddComponent<RectTransform>().SetLayout({0, 0}, {1, 0}, {0.5f, 0.5f},
                                                         {0, kSliderAt.y}, {-40, 30});
    sliderObject.AddComponent<engine::Image>();
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    GameObject& handle = scene.CreateGameObject("Handle", &sliderObject.transform());
    handle.AddComponent<RectTransform>().SetSizeDelta({20, 0});
    slider.SetHandleRect(handle.GetComponent<RectTransform>());
    slider.OnValueChanged().AddListener([this](float) { ++valueChanges; });
    firstButton = PanelButton(root, kClickRow, 0);
    firstButton->OnClick().AddListener([this] { ++clicks; });
    for (int i = 0; i < props; ++i) scene.CreateGameObject("Prop");
    scene.Awaken();
  }
  ~Menu() { engine::SceneManager::Reset(); }
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  void Frame() {
    input.ReadInput();
    events.DispatchPointerEvents();
  }
  // A few frames first (past the drag threshold, buffers grown: the steady state), then the
  // measured ones, each fed by `feed` beforehand.
  template <class Feed>
  void Run(benchmark::State& state, Feed& feed) {
    for (int i = 0; i < 10; ++i) {
      feed();
      Frame();
    }
    bench_support::AllocationReport allocations(state);
    for (auto _ : state) {
      feed();
      Frame();
    }
  }

  engine::InputSystem input;
  engine::EventSystem events;
  engine::Button* firstButton = nullptr;
  int valueChanges = 0;
  int clicks = 0;

 private:
  static engine::Button* PanelButton(GameObject& root, int row, int column) {
    return root.transform()
        .GetChild(row)
        .GetChild(column)
        .gameObject()
        .GetComponent<engine::Button>();
  }
};

// The mouse moves over the buttons with no button held, while a finger drags the slider's
// handle back and forth: the pointer step of a frame of a settings menu in use.
void BM_PointerFrame_MouseMovingFingerDragging(benchmark::State& state) {
  Menu menu(static_cast<int>(state.range(0)));
  menu.input.TouchDown(0, kSliderAt);
  menu.Frame();
  int frame = 0;
  auto feed = [&] {
    const bool odd = (++frame & 1) != 0;
    menu.input.MoveMouse({odd ? 300.0f : 700.0f, 400});
    menu.input.Drag(0, kSliderAt + Vector2{odd ? 200.0f : -200.0f, 0});
  };
  menu.Run(state, feed);
  if (menu.valueChanges < state.iterations()) state.SkipWithError("the finger did not drag");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointerFrame_MouseMovingFingerDragging)
    ->Arg(0)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

// The mouse is pressed on a button in one frame and released in the next: every frame casts a
// ray through the 200 targets.
void BM_PointerFrame_MouseClicking(benchmark::State& state) {
  Menu menu(static_cast<int>(state.range(0)));
  menu.input.MoveMouse(kClickAt);
  bool down = false;
  auto feed = [&] {
    down = !down;
    if (down) {
      menu.input.PressMouseButton(engine::MouseButton::kLeft);
    } else {
      menu.input.ReleaseMouseButton(engine::MouseButton::kLeft);
    }
  };
  menu.Run(state, feed);
  if (menu.clicks < state.iterations() / 2) state.SkipWithError("the button was not clicked");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointerFrame_MouseClicking)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Many fingers held still over the menu, as a replayed recording can hold them: a frame's
// pointer step grows with the fingers, not with their square.
void BM_PointerFrame_FingersHeld(benchmark::State& state) {
  Menu menu(0);
  const int fingers = static_cast<int>(state.range(0));
  for (int id = 0; id < fingers; ++id) {
    menu.input.TouchDown(id, {static_cast<float>(id % 1280), static_cast<float>(id % 720)});
  }
  menu.Frame();
  auto feed = [] {};
  menu.Run(state, feed);
  if (menu.input.Touches().size() != static_cast<std::size_t>(fingers)) {
    state.SkipWithError("fingers were lost");
  }
  state.SetItemsProcessed(state.iterations() * fingers);
}
BENCHMARK(BM_PointerFrame_FingersHeld)->Arg(10)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
