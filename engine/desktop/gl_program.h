#pragma once

#include <epoxy/gl.h>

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

}  // namespace engine::desktop
