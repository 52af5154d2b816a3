/*
 * Turns a scene into the flat lists of one frame: camera, lights, mesh draws, particles, contact
 * shadows and textured quads. Gather drives it, advancing the frame counter, taking back the last
 * frame's quad batches, and then letting each gathering step append to the same RenderFrame. Mesh
 * ids, text layouts, skinned meshes and generated pictures are cached between frames. All but the
 * pictures are stamped with the counter when used, and Forget drops the stamped ones left unused
 * too long, so it runs last. Draws and quads hold pointers into these caches and the scene, which
 * must outlive the frame's use.
 */
#include "engine/desktop/scene_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/desktop/procedural_texture.h"
#include "engine/geometry/mesh.h"
#include "engine/media/camera.h"
#include "engine/media/contact_shadow.h"
#include "engine/media/light.h"
#include "engine/media/media_registry.h"
#include "engine/media/particle_system.h"
#include "engine/media/render_settings.h"
#include "engine/media/renderer.h"
#include "engine/media/texture_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::desktop {

// What is remembered for one mesh address. The pointer is weak, so this cache does not keep a mesh
// alive that the scene has let go.
struct SceneView::MeshEntry {
  std::weak_ptr<Mesh> mesh;  // expired: the address may now hold another mesh
  std::uint64_t id = 0;
  std::uint64_t lastSeen = 0;
};

// One text's finished layout beside the inputs that made it, found by the component's address. A
// hit compares the inputs by value, so another component at a reused address gets the old layout
// only if it would produce the same one.
struct SceneView::LayoutEntry {
  // What the layout was made from; any change lays it out again.
  std::string text;
  float fontSize = 0;
  Color color;
  bool richText = false;
  float maxWidth = 0;
  HorizontalAlignment alignment = HorizontalAlignment::kLeft;
  // Layout() hands out a reference to this. The entry is held through a pointer, so it stays put
  // when the map around it grows.
  TextLayout layout;
  std::uint64_t lastSeen = 0;
};

// The posed copy of one skinned renderer's mesh, written over each frame under a lasting id. Draw
// items point straight at `mesh`, so the entry has to stay while the frame is in use.
struct SceneView::BakedMesh {
  Mesh mesh;
  std::uint64_t id = 0;
  std::uint64_t lastSeen = 0;
};

namespace {

// The test in Forget is strictly greater: an entry last used in frame 100 survives frame 220 and
// goes in frame 221.
constexpr std::uint64_t kForgetAfterFrames = 120;

HorizontalAlignment Horizontal(TextAlignment a) {
  switch (a) {
    case TextAlignment::kTop:
    case TextAlignment::kCenter:
    case TextAlignment::kBottom:
      return HorizontalAlignment::kCenter;
    case TextAlignment::kTopRight:
    case TextAlignment::kRight:
    case TextAlignment::kBottomRight:
      return HorizontalAlignment::kRight;
    // The left column, and whatever else is not listed, ends up here.
    default:
      return HorizontalAlignment::kLeft;
  }
}

// 0: top, 0.5: middle, 1: bottom.
float Vertical(TextAlignment a) {
  switch (a) {
    case TextAlignment::kLeft:
    case TextAlignment::kCenter:
    case TextAlignment::kRight:
      return 0.5f;
    case TextAlignment::kBottomLeft:
    case TextAlignment::kBottom:
    case TextAlignment::kBottomRight:
      return 1.0f;
    // The top row is not listed above and takes this value.
    default:
      return 0.0f;
  }
}

// The share of the free width that goes to the left of a text: with 100 units free, centred text
// moves by 50 and right-aligned text by 100.
float HorizontalFraction(HorizontalAlignment a) {
  return a == HorizontalAlignment::kCenter ? 0.5f : (a == HorizontalAlignment::kRight ? 1.0f : 0);
}

// Maps a rectangle's own units (origin top left, y down, `size` wide and high) onto its four
// corners, wherever they are.
struct RectMapping {
  // The axes carry the scale as well as the direction: a rectangle 200 units wide that spans 2 m
  // has an xAxis 0.01 long.
  Vector3 origin, xAxis, yAxis;  // per unit

  static RectMapping FromCorners(const std::array<Vector3, 4>& c, Vector2 size) {
    // WorldCorners: bottom left, top left, top right, bottom right.
    const float w = std::max(size.x, 1e-6f), h = std::max(size.y, 1e-6f);
    // The top left corner is the origin and y runs towards the bottom left, which makes it point
    // down. The floors on w and h keep a rectangle of no size from dividing by zero.
    return {c[1], (c[2] - c[1]) / w, (c[0] - c[1]) / h};
  }
  Vector3 At(float x, float y) const { return origin + xAxis * x + yAxis * y; }
  // The inverse, for points in the rectangle's plane.
  Vector2 Local(Vector3 p) const {
    // Projects onto each axis by itself, which inverts At() as long as the axes are perpendicular;
    // any distance off the plane is dropped. Dividing by the squared length undoes the scale: 0.5
    // m along an axis 0.01 long gives 0.5 * 0.01 / 0.0001 = 50 units.
    const Vector3 d = p - origin;
    return {Vector3::Dot(d, xAxis) / std::max(xAxis.SqrMagnitude(), 1e-12f),
            Vector3::Dot(d, yAxis) / std::max(yAxis.SqrMagnitude(), 1e-12f)};
  }
};

// `map` takes layout units to the quad's space; a template, so no std::function is made (and
// allocated) for each text of each frame.
template <class Map>
void AppendLayout(std::vector<ScreenQuad>& out, const TextLayout& layout, float offsetX,
                  float offsetY, float alpha, const Map& map) {
  for (const TextQuad& q : layout.quads) {
    ScreenQuad s;
    const float x0 = q.x0 + offsetX, x1 = q.x1 + offsetX;
    const float y0 = q.y0 + offsetY, y1 = q.y1 + offsetY;
    // Corners run top left, top right, bottom right, bottom left, the order AddQuads pairs with
    // the texture coordinates. Only the top edge takes the skew, so slanted letters lean while
    // their lower edge stays in place.
    s.corners = {map(x0 + q.skew, y0), map(x1 + q.skew, y0), map(x1, y1), map(x0, y1)};
    s.u0 = q.u0, s.v0 = q.v0, s.u1 = q.u1, s.v1 = q.v1;
    // Multiplied, not replaced: a run's own alpha of 0.5 in a group at 0.5 ends at 0.25.
    s.color = q.color.WithAlpha(q.color.a * alpha);
    s.text = true;
    out.push_back(s);
  }
}

// Solid: the renderer fills it with the colour, whatever its texture coordinates.
ScreenQuad Solid(const std::array<Vector2, 4>& corners, Color color) {
  ScreenQuad q;
  q.corners = corners;
  q.color = color;
  return q;
}

// Grows `bounds` by the drawn renderers of `t` and its active children, walking the hierarchy
// without collecting it (the gather runs every frame and allocates nothing).
void AddFootprint(const Transform& t, bool& any, Bounds& bounds) {
  const GameObject& object = t.gameObject();
  if (!object.ActiveInHierarchy()) return;
  // A renderer that is off or has no mesh adds nothing itself, but its children are still walked
  // below.
  if (const auto* renderer = object.GetComponent<engine::Renderer>();
      renderer && renderer->IsActiveAndEnabled() && renderer->DrawnMesh()) {
    const Bounds b = renderer->WorldBounds();
    // The first box replaces `bounds` instead of growing it. The caller seeds it with the shadow's
    // own position, which would otherwise stretch the footprint to that point.
    if (!any) {
      bounds = b;
      any = true;
    } else {
      bounds.Encapsulate(b.Min());
      bounds.Encapsulate(b.Max());
    }
  }
  for (const Transform* child : t.Children()) AddFootprint(*child, any, bounds);
}

}  // namespace

// Defined here, where the entry types are complete: the owning pointers in the caches need that to
// destroy what they hold.
SceneView::SceneView() = default;
SceneView::~SceneView() = default;

// Gives a mesh the same id for as long as its entry lasts. Ids come from the counter that baked
// meshes also draw on, so the two kinds cannot collide.
std::uint64_t SceneView::MeshId(const std::shared_ptr<Mesh>& mesh) {
  auto& entry = _meshes[mesh.get()];
  // Finding the address is not enough, since an earlier mesh may have lived there. Such a newcomer
  // gets a new id, or it would pass for the geometry already known under the old one.
  if (!entry || entry->mesh.expired() || entry->mesh.lock() != mesh) {
    entry = std::make_unique<MeshEntry>();
    entry->mesh = mesh;
    entry->id = _nextMeshId++;
  }
  entry->lastSeen = _frame;
  return entry->id;
}

// Makes the picture on the first request for a key and returns that same image from then on.
// `description` must point at a ProceduralTexture and `key` must belong to it: on a hit it is not
// looked at.
std::shared_ptr<const TextureImage> SceneView::Texture(std::uint64_t key, const FontAtlas& atlas,
                                                       const void* description) {
  auto& slot = _textures[key];
  if (!slot) {
    slot = std::make_shared<const TextureImage>(
        GenerateTexture(*static_cast<const ProceduralTexture*>(description), atlas));
  }
  return slot;
}

// An empty name gives the fallback silently, an unknown one gives it with a warning. The result is
// null when the fallback is, as it is for UI images.
const ProceduralTexture* SceneView::Lookup(std::string_view name,
                                           const ProceduralTexture* fallback) {
  if (name.empty()) return fallback;
  if (const ProceduralTexture* found = TextureLibrary::Find(name)) return found;
  // Materials and images ask every frame, so each missing name is remembered and logged once. The
  // library is still asked first, so a picture added later under that name is found.
  if (_missingTextures.find(name) == _missingTextures.end()) {
    _missingTextures.emplace(name);
    Debug::LogWarning("Renderer: no texture named \"" + std::string(name) +
                      "\" in the texture library");
  }
  return fallback;
}

const TextLayout& SceneView::Layout(const TextComponent& text, const FontAtlas& atlas,
                                    float maxWidth, HorizontalAlignment alignment) {
  auto& entry = _layouts[&text];
  // The colour and the wrapping width count too: the colour is baked into the layout's quads, and
  // a label whose rectangle shrinks from 300 to 280 units has to be laid out again.
  const bool same = entry && entry->text == text.Text() && entry->fontSize == text.FontSize() &&
                    entry->color == text.Color() && entry->richText == text.RichText() &&
                    entry->maxWidth == maxWidth && entry->alignment == alignment;
  if (!same) {
    if (!entry) entry = std::make_unique<LayoutEntry>();
    entry->text = text.Text();
    entry->fontSize = text.FontSize();
    entry->color = text.Color();
    entry->richText = text.RichText();
    entry->maxWidth = maxWidth;
    entry->alignment = alignment;
    TextLayoutSettings settings;
    settings.fontSize = text.FontSize();
    settings.color = text.Color();
    settings.maxWidth = maxWidth;
    settings.alignment = alignment;
    entry->layout = LayoutRuns(atlas, text.Runs(), settings);
  }
  // Stamped on a hit as well, or a text that never changes would be forgotten while still on show.
  entry->lastSeen = _frame;
  return entry->layout;
}

WorldQuadBatch SceneView::SpareBatch() {
  if (_spareBatches.empty()) return {};
  WorldQuadBatch batch = std::move(_spareBatches.back());
  _spareBatches.pop_back();
  // Only the model needs resetting: batches come to the spare list with no quads, either emptied
  // by Gather or found empty by GatherCanvas.
  batch.model = Matrix4x4{};
  return batch;
}

void SceneView::Forget() {
  // The unsigned difference cannot wrap below zero, because every stamp is a copy of this same
  // growing counter.
  auto stale = [&](const auto& entry) { return _frame - entry->lastSeen > kForgetAfterFrames; };
  std::erase_if(_meshes, [&](const auto& kv) { return stale(kv.second); });
  std::erase_if(_layouts, [&](const auto& kv) { return stale(kv.second); });
  std::erase_if(_baked, [&](const auto& kv) { return stale(kv.second); });
}

void SceneView::Gather(Scene& scene, const FontAtlas& atlas, int height, RenderFrame& frame) {
  // Advanced before anything is gathered: the cache stamps and the revision of skinned meshes are
  // this number.
  ++_frame;
  // The last frame's world batches keep their quads' storage for this frame's.
  for (WorldQuadBatch& batch : frame.worldUi) {
    // Clearing a vector keeps its capacity. The batches are moved out before the frame itself is
    // cleared, so that storage is there for SpareBatch.
    batch.quads.clear();
    _spareBatches.push_back(std::move(batch));
  }
  frame.Clear();
  frame.camera = CameraItem{};
  // May be null. Lights, meshes, particles and contact shadows are then left out, while 3D text
  // and canvases are still gathered from the scene.
  MediaRegistry* registry = scene.FindService<MediaRegistry>();
  GatherCamera(scene, registry, frame);
  if (registry) {
    GatherLights(*registry, frame);
    GatherMeshes(*registry, atlas, frame);
    GatherParticles(*registry, frame);
    GatherContactShadows(*registry, frame);
  }
  GatherText3D(scene, atlas, frame);
  // Canvases, bottom first; within each, parents before children.
  Canvas::InDrawOrder(scene, _canvases);
  for (Canvas* canvas : _canvases) {
    if (canvas->IsActiveAndEnabled())
      GatherCanvas(*canvas, atlas, static_cast<float>(height), frame);
  }
  Forget();
}

// The camera (the main one, else any enabled camera, else a plain view from the origin) with
// its post-processing, and the ambient.
void SceneView::GatherCamera(Scene& scene, MediaRegistry* registry, RenderFrame& frame) {
  Camera* camera = Camera::Main();
  if (!camera && registry) {
    camera = registry->Cameras().FindFirst([](Camera& c) { return c.IsActiveAndEnabled(); });
  }
  if (camera) {
    CameraItem& c = frame.camera;
    c.position = camera->transform().Position();
    c.rotation = camera->transform().Rotation();
    c.fieldOfView = camera->FieldOfView();
    c.nearPlane = camera->NearClipPlane();
    c.farPlane = camera->FarClipPlane();
    c.background = camera->BackgroundColor();
    // Without an active layer the post-processing fields keep the defaults of the fresh CameraItem
    // set in Gather.
    if (auto* layer = camera->GetComponent<PostProcessLayer>();
        layer && layer->IsActiveAndEnabled()) {
      c.postProcess = true;
      c.bloomIntensity = layer->Profile().bloomIntensity;
      c.vignetteIntensity = layer->Profile().vignetteIntensity;
      c.exposure = layer->Profile().exposure;
    }
  }

  // Only the first settings object found is considered; if it is disabled, the defaults below
  // apply.
  if (const auto* settings = scene.FindFirstObjectByType<RenderSettings>();
      settings && settings->IsActiveAndEnabled()) {
    frame.ambientSky = settings->AmbientSkyColor();
    frame.ambientGround = settings->AmbientGroundColor();
    frame.ambientIntensity = settings->AmbientIntensity();
  } else {
    frame.ambientSky = RenderSettings::kDefaultSky;
    frame.ambientGround = RenderSettings::kDefaultGround;
    frame.ambientIntensity = 1.0f;
  }
}

void SceneView::GatherLights(MediaRegistry& registry, RenderFrame& frame) {
  registry.Lights().ForEach([&](Light& light) {
    // Every enabled light is passed on, wherever it stands. Choosing which ones get a shadow map
    // is left to the renderer.
    if (!light.IsActiveAndEnabled()) return;
    LightItem item;
    item.kind = light.Type() == LightType::kDirectional ? LightKind::kDirectional
                : light.Type() == LightType::kSpot      ? LightKind::kSpot
                                                        : LightKind::kPoint;
    item.position = light.transform().Position();
    item.direction = light.transform().Forward();
    item.color = light.Color();
    item.intensity = light.Intensity();
    item.range = light.Range();
    item.spotAngle = light.SpotAngle();
    item.shadows = light.Shadows() == LightShadows::kSoft   ? LightItem::Shadows::kSoft
                   : light.Shadows() == LightShadows::kHard ? LightItem::Shadows::kHard
                                                            : LightItem::Shadows::kNone;
    frame.lights.push_back(item);
  });
}

// A draw per sub-mesh of every enabled mesh renderer, skinned ones baked first.
void SceneView::GatherMeshes(MediaRegistry& registry, const FontAtlas& atlas, RenderFrame& frame) {
  registry.Renderers().ForEach([&](engine::Renderer& renderer) {
    // The check for no materials also protects `materials.size() - 1` below, which would wrap
    // round at zero.
    if (!renderer.IsActiveAndEnabled() || renderer.SharedMaterials().empty()) return;
    const Mesh* mesh = nullptr;
    std::uint64_t id = 0, revision = 0;
    bool animated = false;
    if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&renderer)) {
      // Shadow maps leave animated draws out (CastsShadow), so a moving figure does not force them
      // to be drawn again each frame.
      animated = true;
      // Skinning on the CPU: the bones move every frame, so the mesh is baked every frame.
      if (!skinned->SharedMesh()) return;
      // Kept per renderer, not per mesh: two figures sharing one mesh can stand in different
      // poses.
      auto& baked = _baked[skinned];
      if (!baked) {
        baked = std::make_unique<BakedMesh>();
        baked->id = _nextMeshId++;
      }
      baked->lastSeen = _frame;
      skinned->BakeMesh(baked->mesh);
      mesh = &baked->mesh;
      id = baked->id;
      // The id stays and the revision differs each frame, which marks the geometry as new without
      // using up an id.
      revision = _frame;
    } else if (auto* plain = dynamic_cast<MeshRenderer*>(&renderer)) {
      if (!plain->SharedMesh()) return;
      mesh = plain->SharedMesh().get();
      id = MeshId(plain->SharedMesh());
      revision = mesh->Version();
    }
    // A renderer that is neither skinned nor plain leaves `mesh` null and stops here.
    if (!mesh || mesh->Indices().empty()) return;
    const Matrix4x4 model = renderer.transform().LocalToWorldMatrix();
    const auto& materials = renderer.SharedMaterials();
    const auto& subMeshes = mesh->SubMeshes();
    // A mesh without sub-meshes still goes round once, as a single draw over all its indices.
    for (std::size_t i = 0; i < std::max<std::size_t>(subMeshes.size(), 1); ++i) {
      // With fewer materials than sub-meshes the last one repeats: with two materials and four
      // sub-meshes, the last three use the second. An empty slot skips only its own sub-mesh.
      const Material* material = materials[std::min(i, materials.size() - 1)].get();
      if (!material) continue;
      DrawItem item;
      item.meshId = id;
      item.revision = revision;
      item.mesh = mesh;
      item.indexStart = subMeshes.empty() ? 0 : subMeshes[i].indexStart;
      item.indexCount = subMeshes.empty() ? mesh->Indices().size() : subMeshes[i].indexCount;
      item.model = model;
      item.animated = animated;
      SurfaceMaterial& m = item.material;
      m.color = material->Color();
      m.emission = material->EmissionColor();
      m.emissionIntensity = material->EmissionIntensity();
      // A name found in the library wins over the material's own texture. The fallback is a real
      // address here, so `picture` is never null.
      const ProceduralTexture* picture = Lookup(material->TextureName(), &material->Texture());
      m.textureId = TextureKey(*picture);
      // A key of 0 stands for no picture, and the draw keeps its plain colour.
      if (m.textureId) m.texture = Texture(m.textureId, atlas, picture);
      m.tiling = material->Tiling();
      m.transparent = material->Transparent();
      m.smoothness = material->Smoothness();
      m.mirror = material->Reflective();
      frame.draws.push_back(std::move(item));
    }
  });
}

void SceneView::GatherParticles(MediaRegistry& registry, RenderFrame& frame) {
  registry.ParticleSystems().ForEach([&](ParticleSystem& system) {
    if (!system.gameObject().ActiveInHierarchy()) return;
    for (const Particle& p : system.Particles()) {
      frame.particles.push_back({p.position, p.size, p.color});
    }
  });
}

// Blobs under what asked for one, sized by its renderers' footprint.
void SceneView::GatherContactShadows(MediaRegistry& registry, RenderFrame& frame) {
  registry.ContactShadows().ForEach([&](ContactShadow& shadow) {
    if (!shadow.IsActiveAndEnabled()) return;
    bool any = false;
    // Starts as a point at the shadow's own place, which is what remains when no renderer is drawn
    // beneath it.
    Bounds bounds{shadow.transform().Position(), {}};
    AddFootprint(shadow.transform(), any, bounds);
    const float lift = std::max(bounds.Min().y - shadow.GroundHeight(), 0.0f);
    // Fades evenly with the gap between the lowest point and the ground: 0.25 above it with a fade
    // height of 1 leaves 0.75, so a strength of 0.4 is drawn at 0.3. An object sunk into the
    // ground counts as touching it.
    const float fade = 1.0f - std::min(lift / shadow.FadeHeight(), 1.0f);
    if (fade <= 0.0f || shadow.Strength() <= 0.0f) return;
    Vector2 size = shadow.Size();
    // Wider than the footprint: the soft edge lies around it.
    if (size.x <= 0.0f) size.x = bounds.Size().x * 1.6f;
    // The ground plane's second direction is world z, so the blob's y takes the footprint's depth.
    // Each side is filled in separately, and one set on the component is kept.
    if (size.y <= 0.0f) size.y = bounds.Size().z * 1.6f;
    // Reached with no footprint and no size set: there is nothing to put a shadow under.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    frame.contactShadows.push_back({{bounds.center.x, shadow.GroundHeight(), bounds.center.z},
                                    size,
                                    shadow.Strength() * fade});
  });
}

void SceneView::GatherText3D(Scene& scene, const FontAtlas& atlas, RenderFrame& frame) {
  // 3D text stands in the room: its object's XY plane, readable looking along its +Z.
  auto addText = [&](const TextMesh3D& text) {
    const TextAlignment a = text.Alignment();
    const TextLayout& layout = Layout(text, atlas, 0, Horizontal(a));
    WorldQuadBatch batch = SpareBatch();
    const float s = text.CharacterSize();
    // Layout units (y down) to the object's space (y up), scaled to scene units.
    batch.model = text.transform().LocalToWorldMatrix() * Matrix4x4::Scale({s, -s, s});
    // Moves the layout so that the object's origin falls on the aligned point: a centred text 200
    // wide and 40 high is shifted by -100 and -20 layout units.
    const float ox = -layout.width * HorizontalFraction(Horizontal(a));
    const float oy = -layout.height * Vertical(a);
    // The quads stay in layout units, as the batch's model does the placing. That is why each 3D
    // text needs a batch of its own.
    AppendLayout(batch.quads, layout, ox, oy, 1.0f, [](float x, float y) { return Vector2{x, y}; });
    frame.worldUi.push_back(std::move(batch));
  };
  // Walked in place, in the order FindObjectsByType gives, without the list it builds each frame.
  for (const auto& object : scene.Objects()) {
    if (!object->ActiveInHierarchy() || object->IsDestroyRequested()) continue;
    for (const auto& component : object->Components()) {
      if (const auto* text = dynamic_cast<const TextMesh3D*>(component.get())) addText(*text);
    }
  }
}

// One canvas' images, outlines and labels in draw order: an overlay's into the screen's quads,
// a world-space one's into a batch of its own.
void SceneView::GatherCanvas(Canvas& canvas, const FontAtlas& atlas, float screenHeight,
                             RenderFrame& frame) {
  const bool overlay = canvas.Mode() == RenderMode::kScreenSpaceOverlay;
  WorldQuadBatch* batch = nullptr;
  RectMapping root{};
  if (!overlay) {
    // A world-space canvas is drawn in its own rectangle's units, placed by its corners; its
    // elements are taken to lie in its plane.
    frame.worldUi.push_back(SpareBatch());
    // Points into the frame's vector, so nothing may be added to `worldUi` until this canvas is
    // finished.
    batch = &frame.worldUi.back();
    RectTransform& rootRect = canvas.Rect();
    root = RectMapping::FromCorners(rootRect.WorldCorners(), rootRect.Size());
    Matrix4x4& m = batch->model;
    // The columns repeat RectMapping::At: a point (x, y, 0) lands on origin + xAxis * x + yAxis *
    // y. The normal only completes the matrix, since the quads lie at z = 0.
    m(0, 0) = root.xAxis.x, m(1, 0) = root.xAxis.y, m(2, 0) = root.xAxis.z;
    m(0, 1) = root.yAxis.x, m(1, 1) = root.yAxis.y, m(2, 1) = root.yAxis.z;
    const Vector3 normal = Vector3::Cross(root.xAxis, root.yAxis).Normalized();
    m(0, 2) = normal.x, m(1, 2) = normal.y, m(2, 2) = normal.z;
    m(0, 3) = root.origin.x, m(1, 3) = root.origin.y, m(2, 3) = root.origin.z;
  }
  std::vector<ScreenQuad>& out = overlay ? frame.screenUi : batch->quads;
  // An overlay's world space is the screen in pixels, y up; the renderer's is y down.
  auto project = [&](Vector3 p) {
    // On a screen 720 high, a point at y 688 becomes 32 from the top. On a world-space canvas the
    // point is expressed in the root rectangle's units instead, to suit the batch's model.
    return overlay ? Vector2{p.x, screenHeight - p.y} : root.Local(p);
  };
  auto visit = [&](GameObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    const RectMapping map = RectMapping::FromCorners(rect->WorldCorners(), rect->Size());
    const Vector2 size = rect->Size();
    auto corners = [&](float dx, float dy) {
      // The shift is made in the element's own units before projecting, so an outline turns and
      // scales with its element.
      auto point = [&](float x, float y) { return project(map.At(x + dx, y + dy)); };
      return std::array<Vector2, 4>{point(0, 0), point(size.x, 0), point(size.x, size.y),
                                    point(0, size.y)};
    };
    // Outline copies first, so the element covers them.
    const Outline* outline = object.GetComponent<Outline>();
    const bool outlined = outline && outline->IsActiveAndEnabled();
    // Graphics go in this first pass and labels in a second, so an object's text lies over its
    // images whatever order its components are in.
    for (const auto& component : object.Components()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (!graphic || !graphic->IsActiveAndEnabled()) continue;
      const Color color = graphic->DrawnColor();
      if (outlined) {
        const Vector2 d = outline->EffectDistance();
        // Multiplied by the groups' combined alpha, so the outline fades along with the panel it
        // belongs to.
        const Color oc = outline->EffectColor().WithAlpha(outline->EffectColor().a *
                                                          CanvasGroup::CombinedAlpha(object));
        // Four whole copies of the rectangle, one towards each corner: a distance of (2, -2) gives
        // shifts of (2, 2), (-2, 2), (2, -2) and (-2, -2).
        for (const Vector2 o :
             {Vector2{d.x, -d.y}, Vector2{-d.x, -d.y}, Vector2{d.x, d.y}, Vector2{-d.x, d.y}}) {
          out.push_back(Solid(corners(o.x, o.y), oc));
        }
      }
      if (auto* image = dynamic_cast<Image*>(graphic)) {
        ScreenQuad quad = Solid(corners(0, 0), color);
        // An image with no sprite, or with an unknown one, stays a solid quad in its colour.
        if (const ProceduralTexture* picture = Lookup(image->Sprite(), nullptr)) {
          if (const std::uint64_t key = TextureKey(*picture)) {
            // The picture's bottom row is its first: v runs up the quad.
            quad.u0 = 0, quad.v0 = 1, quad.u1 = 1, quad.v1 = 0;
            quad.textureId = key;
            // A bare pointer: the cache's shared one keeps the image alive, and Forget does not
            // touch that cache.
            quad.texture = Texture(key, atlas, picture).get();
          }
        }
        out.push_back(quad);
      }
    }
    for (const auto& component : object.Components()) {
      auto* text = dynamic_cast<TextComponent*>(component.get());
      // 3D text is a TextComponent as well, but GatherText3D has already taken it.
      if (!text || dynamic_cast<TextMesh3D*>(text)) continue;
      const float alpha = CanvasGroup::CombinedAlpha(object);
      // Skipped before Layout() stamps the entry, so a label hidden long enough loses its cached
      // layout and is laid out again when it returns.
      if (alpha <= 0.0f) continue;
      const TextAlignment a = text->Alignment();
      const TextLayout& layout = Layout(*text, atlas, size.x, Horizontal(a));
      // The free height is shared out by alignment: a layout 40 high in a rectangle of 84 starts
      // 22 down when centred. One taller than its rectangle gets a negative offset and, when
      // centred, sticks out equally at both ends.
      const float oy = (size.y - layout.height) * Vertical(a);
      const float ox = (size.x - layout.width) * HorizontalFraction(Horizontal(a));
      AppendLayout(out, layout, ox, oy, alpha,
                   [&](float x, float y) { return project(map.At(x, y)); });
    }
  };
  // Handed on as one pointer, which std::function keeps without allocating.
  canvas.VisitInDrawOrder([v = &visit](GameObject& object) { (*v)(object); });
  // A canvas that drew nothing hands its batch back. It is still the last one in the list, so
  // removing the end removes the right one.
  if (batch && batch->quads.empty()) {
    _spareBatches.push_back(std::move(frame.worldUi.back()));
    frame.worldUi.pop_back();
  }
}

}  // namespace engine::desktop
