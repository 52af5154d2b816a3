#pragma once

#include <epoxy/gl.h>

#include <string>

// Shader programs from GLSL sources (internal to engine/desktop and its benchmarks).
namespace engine::desktop {

// A linked program of a vertex and a fragment shader, or 0 with the driver's complaint in
// `error` ("shader does not compile: …" or "shaders do not link: …"). Nothing is left behind
// on failure.
GLuint LinkProgram(const char* vertex, const char* fragment, std::string* error);

}  // namespace engine::desktop
