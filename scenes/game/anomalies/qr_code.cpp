#include "engine/media/texture_library.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/fixtures.h"

namespace {

// A QR code of 21 x 21 modules drawn from a string, kept in the texture library under its name.
engine::MaterialPtr QrPrint() {
  constexpr const char* kName = "QR Code";
  engine::ProceduralTexture code;
  code.kind = engine::ProceduralTexture::Kind::kCode;
  code.text = "https://restroom-loop.example/you-found-me";
  code.columns = 21;
  code.primary = engine::Color::White();
  code.secondary = {0.05f, 0.05f, 0.06f, 1};
  code.width = code.height = 200;
  engine::TextureLibrary::Add(kName, code);
  auto material = kit::Paint(engine::Color::White(), 0.1f);
  material->SetTextureName(kName);
  return material;
}

}  // namespace

// A QR code pinned on the east wall, large enough to catch the eye from the entrance.
void BuildQRCode(const AnomalyBuild& b) {
  engine::MeshRenderer& poster =
      kit::BuildPoster(b.scene, "QR Code", b.root, {GameLayout::kRoomMax.x, 1.55f, 7.9f},
                       {0, 90, 0}, {0.8f, 0.8f}, QrPrint());
  b.manager._qrCode = &poster.transform().Parent()->gameObject();
}
