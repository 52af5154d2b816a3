#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/desktop/font_atlas.h"
#include "engine/desktop/render_frame.h"
#include "engine/desktop/text_layout.h"

namespace engine {
class Material;
class MediaRegistry;
class Mesh;
struct ProceduralTexture;
class Canvas;
class Scene;
class SkinnedMeshRenderer;
class TextComponent;
}  // namespace engine

namespace engine::desktop {

// Reads what a scene shows into a RenderFrame: the main camera with its post-processing layer,
// lit meshes with their materials (procedural textures painted once and kept), lights, particles,
// canvases with their images, outlines and labels in draw order, and 3D text. It keeps only
// caches; the scene stays the one source of truth.
class SceneView {
 public:
  SceneView();
  ~SceneView();
  SceneView(const SceneView&) = delete;
  SceneView& operator=(const SceneView&) = delete;

  // `height`: of the screen in pixels (overlay canvases are laid out y up, the frame y down).
  void Gather(Scene& scene, const FontAtlas& atlas, int height, RenderFrame& frame);

  // How many of each cache's entries there are (tests).
  std::size_t CachedTextures() const { return _textures.size(); }
  std::size_t CachedLayouts() const { return _layouts.size(); }

 private:
  struct MeshEntry;
  struct LayoutEntry;
  struct BakedMesh;

  std::uint64_t MeshId(const std::shared_ptr<Mesh>& mesh);
  std::shared_ptr<const TextureImage> Texture(std::uint64_t key, const FontAtlas& atlas,
                                              const void* description);
  // The library's picture of that name (warned about once when it has none), else `fallback`.
  const ProceduralTexture* Lookup(std::string_view name, const ProceduralTexture* fallback);
  const TextLayout& Layout(const TextComponent& text, const FontAtlas& atlas, float maxWidth,
                           HorizontalAlignment alignment);
  void Forget();
  // The steps of Gather, in its order.
  void GatherCamera(Scene& scene, MediaRegistry* registry, RenderFrame& frame);
  void GatherLights(MediaRegistry& registry, RenderFrame& frame);
  void GatherMeshes(MediaRegistry& registry, const FontAtlas& atlas, RenderFrame& frame);
  void GatherParticles(MediaRegistry& registry, RenderFrame& frame);
  void GatherContactShadows(MediaRegistry& registry, RenderFrame& frame);
  void GatherText3D(Scene& scene, const FontAtlas& atlas, RenderFrame& frame);
  void GatherCanvas(Canvas& canvas, const FontAtlas& atlas, float screenHeight, RenderFrame& frame);
  // A world batch with no quads, reusing the storage of one from an earlier frame.
  WorldQuadBatch SpareBatch();

  std::uint64_t _frame = 0;
  std::uint64_t _nextMeshId = 1;
  std::unordered_map<const Mesh*, std::unique_ptr<MeshEntry>> _meshes;
  std::unordered_map<std::uint64_t, std::shared_ptr<const TextureImage>> _textures;
  std::unordered_map<const TextComponent*, std::unique_ptr<LayoutEntry>> _layouts;
  std::unordered_map<const SkinnedMeshRenderer*, std::unique_ptr<BakedMesh>> _baked;
  std::set<std::string, std::less<>> _missingTextures;
  std::vector<Canvas*> _canvases;             // this frame's, in draw order
  std::vector<WorldQuadBatch> _spareBatches;  // emptied, their storage kept
};

}  // namespace engine::desktop
