#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/desktop/font_atlas.h"
#include "engine/desktop/render_frame.h"

namespace engine::desktop {

// How much the GPU is asked to do at each quality level ("Low", "Medium", "High", "Ultra").
struct QualityProfile {
  float resolutionScale = 1.0f;  // of the 3D view; the UI is always drawn at full size
  int samples = 0;               // multisampling of the 3D view; 0: off
  int maxLights = 8;             // the most lights that shade any one object
  bool specular = true;
  int bloomBlurPasses = 0;  // 0: a cheap bloom; more: wider and smoother
  // Point and spot lights that ask for shadows get a cube shadow map, the nearest this many.
  int shadowMaps = 0;
  int shadowMapSize = 256;  // pixels a cube face side
  // Soft lights filter their edge with four taps; otherwise every shadow is one hard tap.
  bool softShadows = false;
  // The 3D view is scaled up to the screen with a sharp filter (each pixel's own colour over
  // its middle, blended with the next only near the edge) rather than a bilinear one: at
  // half size on a software rasteriser, crisp without the steps of repeated pixels.
  bool sharpUpscale = false;
  // A mirror in view shows the scene reflected in it, drawn at this fraction of the 3D view's
  // width and height; 0: mirrors show their painted stand-in.
  float reflectionScale = 0.0f;
};

// What the last Render drew (tests and diagnostics).
struct RenderStats {
  std::size_t draws = 0;         // lit meshes drawn (a batch counts its members)
  std::size_t drawCalls = 0;     // lit draw calls made for them (a batch is one)
  std::size_t lightsShaded = 0;  // over all draws: the lights each was shaded with
  int mostLightsOnADraw = 0;
  int passSwitches = 0;  // changes of the lit program
  int contactShadows = 0;
  int shadowMaps = 0;              // cube maps in use this frame
  int shadowMapsDrawn = 0;         // of them, drawn again (their light or casters changed)
  std::size_t reflectedDraws = 0;  // lit meshes drawn into a mirror's reflection
  std::size_t depthDraws = 0;      // draws in the depth pre-pass: those that can hide much
  int handOvers = 0;               // times the queued draws were handed to the driver mid-frame
};

// Levels past the known ones use the nearest known profile. On a software rasteriser
// multisampling is off (resolving it costs more than the rest of the frame), Medium, High and
// Ultra draw their 3D view at half size, and Low scales its view up with a sharp filter.
QualityProfile QualityProfileFor(int level, bool softwareDriver = false);

// Whether an OpenGL renderer string names a software rasteriser (Mesa's llvmpipe, softpipe).
bool IsSoftwareRenderer(std::string_view rendererName);

// The OpenGL 3.3 core renderer: the opaque draws' depth, then a lit forward pass into an
// off-screen target (floating-point when post-processing), the optional post-processing (bloom,
// tone mapping, vignette), then the screen-space UI. Needs the context current on the calling
// thread for its whole life.
class Renderer {
 public:
  static constexpr int kMaxLights = 8;

  // Null (and why, in `error`) when the context lacks what the renderer needs.
  static std::unique_ptr<Renderer> Create(const FontAtlas& atlas, std::string* error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws into the window's back buffer of width x height pixels.
  void Render(const RenderFrame& frame, int width, int height, const QualityProfile& quality);
  // The back buffer as RGBA bytes, top row first (call after Render, before presenting).
  std::vector<std::uint8_t> ReadPixels(int width, int height) const;
  const RenderStats& Stats() const;
  // Mesh buffers held on the GPU (tests and diagnostics).
  std::size_t CachedMeshCount() const;
  // How many mesh draws go to the driver between two hand-overs (0: never). Set from the driver
  // at creation: kDrawsPerHandOver on a software rasteriser, 0 on a GPU.
  static constexpr int kDrawsPerHandOver = 16;
  void SetDrawsPerHandOver(int draws);

  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine::desktop
