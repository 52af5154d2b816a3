#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>

// Shader programs from GLSL sources, and the textures passes draw into (internal to
// engine/desktop and its benchmarks).
namespace engine::desktop {

// A linked program of a vertex and a fragment shader, or 0 with the driver's complaint in
// `error` ("shader does not compile: …" or "shaders do not link: …"). Nothing is left behind
// on failure.
GLuint LinkProgram(const char* vertex, const char* fragment, std::string* error);

// A w x h texture of `format` (GL_RGBA8 or GL_RGBA16F), filtered linearly and clamped at its
// edges, attached as colour 0 of the framebuffer that is bound. Left bound to GL_TEXTURE_2D.
GLuint AttachColorTexture(int w, int h, GLenum format);

// Uploads a width x height image of `channels` bytes a pixel (1: GL_RED, 4: GL_RGBA) into the
// bound GL_TEXTURE_2D as `internalFormat`, with every smaller level down to 1 x 1 made on the
// CPU (mipmaps.h): `srgb` for an sRGB-encoded colour image.
void UploadMipmapped(GLenum internalFormat, int width, int height, int channels, bool srgb,
                     const std::uint8_t* pixels);

}  // namespace engine::desktop
