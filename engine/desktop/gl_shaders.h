#pragma once

// GLSL sources of the renderer (internal to engine/desktop).

namespace engine::desktop::shaders {

inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
// The depth pass (kDepthVertex) computes the same position: its depths must equal these.
invariant gl_Position;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// The opaque draws' depth alone, ahead of shading them: the lit pass then shades each pixel
// once, where drawing nearest first still shaded 1.6 surfaces a pixel in the restroom.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
invariant gl_Position;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Compiled once per number of lights (LIGHT_COUNT is defined in front of it, with SPOTS,
// SPECULAR and SHADOWS: 0 none, 1 a hard shadow, 2 a soft one), so the loop has a
// constant bound and unrolls: a software rasteriser runs a loop over uniform arrays with a
// uniform bound several times slower. Every light goes through the same branch-free formula.
// The spot cone (SPOTS) and the highlights (SPECULAR) are compiled in only where they show: a
// software rasteriser pays for every instruction on every pixel, even one that multiplies by 0.
inline constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
#if LIGHT_COUNT > 0
// xyz: position, w 1; or, for a directional light, xyz: towards the light, w 0.
uniform vec4 uLightPosition[LIGHT_COUNT];
uniform vec3 uLightDirection[LIGHT_COUNT];  // where a spot shines
uniform vec3 uLightColor[LIGHT_COUNT];      // linear colour times intensity
uniform vec3 uLightParams[LIGHT_COUNT];     // x: 1 / range (0: no falloff), y: cos outer, z: cos inner
#endif
#if SHADOWS
// One of this draw's lights (the strongest that casts shadows) throws them: its cube map holds
// the distance to the nearest surface over the light's range.
uniform samplerCube uShadow;
uniform int uShadowLight;            // its index among this draw's lights; -1: none
uniform vec4 uShadowLightPosition;   // xyz, w: 1 / range
uniform float uShadowSoftness;       // the soft edge's spread (SHADOWS 2)
#endif
uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;     // linear, what a surface facing up receives
uniform vec3 uAmbientGround;  // and one facing down
uniform vec4 uColor;     // linear
uniform vec3 uEmission;  // linear, intensity applied
uniform sampler2D uTexture;  // sRGB: sampled linear
uniform bool uHasTexture;
uniform vec2 uTiling;
uniform float uLodBias;  // towards the smaller levels: repeated fine lines fade before they alias
uniform float uShininess;      // the highlight's exponent
uniform float uSpecularScale;  // the highlight's strength
out vec4 fragColor;

#if SHADOWS
// 1: lit, 0: in shadow, in between on a soft edge.
float Shadow(vec3 normal) {
  vec3 fromLight = vWorld - uShadowLightPosition.xyz;
  // Pushed off the surface and back towards the light, so a surface does not shadow itself.
  float current = length(fromLight) * uShadowLightPosition.w - 0.015;
  vec3 d = fromLight + normal * 0.03;
#if SHADOWS == 1
  return current > texture(uShadow, d).r ? 0.0 : 1.0;
#else
  // Four taps across the edge, a few centimetres apart: a soft edge at a fixed cost.
  vec3 a = normalize(cross(abs(d.y) < 0.9 * length(d) ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), d));
  vec3 b = normalize(cross(d, a));
  float r = uShadowSoftness * length(d);
  float lit = 0.0;
  lit += current > texture(uShadow, d + (a + b) * r).r ? 0.0 : 0.25;
  lit += current > texture(uShadow, d + (a - b) * r).r ? 0.0 : 0.25;
  lit += current > texture(uShadow, d + (b - a) * r).r ? 0.0 : 0.25;
  lit += current > texture(uShadow, d - (a + b) * r).r ? 0.0 : 0.25;
  return lit;
#endif
}
#endif

void main() {
  vec4 texel = uHasTexture ? texture(uTexture, vUv * uTiling, uLodBias) : vec4(1.0);
  vec3 albedo = uColor.rgb * texel.rgb;
  vec3 n = normalize(vNormal);
  vec3 toEye = uCameraPosition - vWorld;
  // Light the side that faces the viewer, so thin surfaces read the same from both sides.
  n = dot(n, toEye) < 0.0 ? -n : n;
#if SPECULAR
  vec3 v = normalize(toEye);  // only the highlights need its length to be 1
#endif
  // Light bounced off a bright ceiling and a darker floor: no surface is left black.
  vec3 lit = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) * albedo;
#if SHADOWS
  float shadow = 1.0;
  if (uShadowLight >= 0) shadow = Shadow(n);
#endif
#if LIGHT_COUNT > 0
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vec3 toLight = uLightPosition[i].xyz - vWorld * uLightPosition[i].w;
    float d2 = max(dot(toLight, toLight), 1e-8);
    vec3 l = toLight * inversesqrt(d2);
    float r2 = d2 * uLightParams[i].x * uLightParams[i].x;
    float window = clamp(1.0 - r2 * r2, 0.0, 1.0);
    float attenuation = window * window / (1.0 + 25.0 * r2);
#if SPOTS
    attenuation *= smoothstep(uLightParams[i].y, uLightParams[i].z, dot(-l, uLightDirection[i]));
#endif
#if SHADOWS
    attenuation *= i == uShadowLight ? shadow : 1.0;
#endif
    float diffuse = max(dot(n, l), 0.0);
#if SPECULAR
    vec3 h = normalize(l + v);
    float specular = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), uShininess) * uSpecularScale : 0.0;
    lit += (albedo * diffuse + vec3(specular)) * uLightColor[i] * attenuation;
#else
    lit += albedo * diffuse * uLightColor[i] * attenuation;
#endif
  }
#endif
  fragColor = vec4(lit + uEmission, uColor.a * texel.a);
}
)";

// A mirror's glass: the scene drawn from the mirrored camera, read where this pixel lies on
// screen (the reflection was drawn with the same projection), tinted by the glass.
inline constexpr const char* kMirrorFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uReflection;  // linear
uniform vec2 uViewportSize;
uniform vec4 uColor;     // linear
uniform vec3 uEmission;  // linear, intensity applied
out vec4 fragColor;
void main() {
  vec3 reflected = texture(uReflection, gl_FragCoord.xy / uViewportSize).rgb;
  fragColor = vec4(reflected * uColor.rgb + uEmission, 1.0);
}
)";

// A face of a light's cube shadow map: each pixel keeps the distance to the light over its range.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uFace;  // the face's view and 90-degree projection
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  gl_Position = uFace * world;
}
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
in vec3 vWorld;
uniform vec3 uLight;
uniform float uInvRange;
out float distanceOut;
void main() {
  distanceOut = length(vWorld - uLight) * uInvRange;
}
)";

// A contact shadow: a quad lying flat on the floor, darkest in its middle.
inline constexpr const char* kContactShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;  // -0.5 to 0.5
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform vec2 uSize;
out vec2 vCorner;
void main() {
  vCorner = aCorner * 2.0;
  gl_Position = uViewProjection * vec4(uCentre + vec3(aCorner.x * uSize.x, 0.0, aCorner.y * uSize.y), 1.0);
}
)";

inline constexpr const char* kContactShadowFragment = R"(#version 330 core
in vec2 vCorner;
uniform float uStrength;
out vec4 fragColor;
void main() {
  float d = length(vCorner);
  // Full strength across the footprint (the inner 45 %), fading out beyond it.
  float a = uStrength * (1.0 - smoothstep(0.45, 1.0, d));
  if (a <= 0.002) discard;
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;  // linear
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec4 centre = uView * vec4(aCentreSize.xyz, 1.0);
  // Offset in view space: the quad always faces the camera.
  gl_Position = uProjection * (centre + vec4(aCorner * aCentreSize.w, 0.0, 0.0));
  vCorner = aCorner;
  vColor = aColor;
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  // A soft round dot rather than a hard square.
  float fade = 1.0 - smoothstep(0.25, 0.5, length(vCorner));
  fragColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

// Screen and world UI: solid or glyph-coverage quads. Colours are display (sRGB) colours; in
// the 3D view (uLinearOut) they are turned linear, once per corner, so that the encoding on the
// way to the screen gives them back unchanged.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
uniform bool uLinearOut;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
  vUv = aUv;
  vec3 c = clamp(aColor.rgb, 0.0, 1.0);
  vec3 linear = mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
  vColor = vec4(uLinearOut ? linear : aColor.rgb, aColor.a);
}
)";

// Text and solid quads: the glyph atlas' coverage (a solid quad samples its white texels). One
// path for both, where a shader with the picture's path beside it cost a software rasteriser
// both paths on every pixel: 4 % of Low's frame.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
  if (fragColor.a <= 0.002) discard;
}
)";

// A picture is an sRGB texture, so it samples linear: kept so in the 3D view, encoded again for
// the screen, where the UI blends display values.
inline constexpr const char* kUiPictureFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uImage;
uniform bool uLinearOut;
out vec4 fragColor;
void main() {
  vec4 t = texture(uImage, vUv);
  vec3 c = clamp(t.rgb, 0.0, 1.0);
  vec3 display = mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
  fragColor = vec4(vColor.rgb * (uLinearOut ? t.rgb : display), vColor.a * t.a);
  if (fragColor.a <= 0.002) discard;
}
)";

inline constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Keeps what is brighter than 1, with a soft knee, at a lower resolution.
inline constexpr const char* kBrightFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  float brightness = max(c.r, max(c.g, c.b));
  float knee = clamp(brightness - 0.8, 0.0, 0.4);
  float weight = max(brightness - 1.0, knee * knee / 1.6) / max(brightness, 1e-4);
  fragColor = vec4(c * weight, 1.0);
}
)";

inline constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
  // Nine taps of a Gaussian in five fetches, using linear filtering between texels.
  vec3 c = texture(uSource, vUv).rgb * 0.2270270270;
  c += texture(uSource, vUv + uStep * 1.3846153846).rgb * 0.3162162162;
  c += texture(uSource, vUv - uStep * 1.3846153846).rgb * 0.3162162162;
  c += texture(uSource, vUv + uStep * 3.2307692308).rgb * 0.0702702703;
  c += texture(uSource, vUv - uStep * 3.2307692308).rgb * 0.0702702703;
  fragColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() {
  fragColor = texture(uSource, vUv);
}
)";

// The view scaled up sharply: over the middle of each of its pixels their own colour, blended
// with the neighbour's only across the outer `uEdge` of a pixel towards it. Edges stay crisp
// where repeating pixels leaves steps.
inline constexpr const char* kSharpUpscaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;  // linearly filtered
uniform vec2 uSourceSize;
uniform float uEdge;
out vec4 fragColor;
void main() {
  vec2 t = vUv * uSourceSize;
  vec2 centre = floor(t) + 0.5;
  vec2 f = t - centre;
  vec2 g = sign(f) * max(abs(f) - (0.5 - uEdge), 0.0) * (0.5 / uEdge);
  fragColor = texture(uSource, (centre + g) / uSourceSize);
}
)";

inline constexpr const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomStrength;
uniform float uVignette;
uniform float uExposure;  // a multiplier
out vec4 fragColor;

// Linear up to the shoulder, so darks and mid-tones come out as they do without the pass (an
// S-curve such as ACES crushes the darks of a dim room to black); above it, highlights roll off
// smoothly towards white, with the same slope where the two parts meet.
vec3 toneMap(vec3 x) {
  const float shoulder = 0.6;
  vec3 over = max(x - shoulder, 0.0);
  vec3 rolled = shoulder + (1.0 - shoulder) * (1.0 - exp(-over / (1.0 - shoulder)));
  return mix(x, rolled, step(shoulder, x));
}

void main() {
  vec3 c = texture(uScene, vUv).rgb + texture(uBloom, vUv).rgb * uBloomStrength;
  c = toneMap(c * uExposure);
  vec2 d = vUv - 0.5;
  c *= 1.0 - uVignette * smoothstep(0.2, 0.8, dot(d, d) * 2.0);
  // The sRGB encoding, the same that the 8-bit target applies when there is no post-processing.
  c = clamp(c, 0.0, 1.0);
  fragColor = vec4(mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c)), 1.0);
}
)";

}  // namespace engine::desktop::shaders
