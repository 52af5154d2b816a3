/*
 * Builds shader programs and fills textures through the OpenGL context that is current on the
 * calling thread. LinkProgram compiles both stages, links them and frees the shader objects
 * whether or not the link succeeds. The two texture functions work on bound state: one needs the
 * target framebuffer bound beforehand, the other the target texture.
 */
#include "engine/desktop/gl_program.h"

#include <algorithm>
#include <vector>

#include "engine/desktop/mipmaps.h"

namespace engine::desktop {

namespace {

// The driver's complaint about a shader or program that failed.
template <class Getter>
std::string InfoLog(GLuint id, Getter getter) {
  // Zeroed, so the text is empty if the driver writes nothing; a longer log is cut to 2047
  // characters.
  char log[2048] = {};
  getter(id, sizeof log, nullptr, log);
  return log;
}

GLuint Compile(GLenum kind, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    *error = "shader does not compile: " + InfoLog(shader, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint LinkProgram(const char* vertex, const char* fragment, std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Detached, the shaders are freed now: the driver keeps each one's compiled form for as long as
  // it is attached, and the linked program needs them no more.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    *error = "shaders do not link: " + InfoLog(program, glGetProgramInfoLog);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

GLuint AttachColorTexture(int w, int h, GLenum format) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, GL_RGBA,
               format == GL_RGBA16F ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists, and the default minifying filter expects mipmaps: without this line the
  // texture would be incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  return texture;
}

void UploadMipmapped(GLenum internalFormat, int width, int height, int channels, bool srgb,
                     const std::uint8_t* pixels) {
  const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
  // Rows are tightly packed. With the default alignment of 4, a one-channel image 6 pixels wide
  // would be read as if its rows were 8 bytes apart. The setting stays in force after the return.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format,
               GL_UNSIGNED_BYTE, pixels);
  std::vector<std::uint8_t> level;
  for (int mip = 1; width > 1 || height > 1; ++mip) {
    // From the second pass on, `pixels` points into `level`: HalfSize reads it before the
    // assignment replaces the storage, and the pointer is set again below.
    level = HalfSize(pixels, width, height, channels, srgb);
    width = std::max(width / 2, 1);
    // Halves round down but stop at 1, so 5 x 2 goes to 2 x 1 and then 1 x 1.
    height = std::max(height / 2, 1);
    glTexImage2D(GL_TEXTURE_2D, mip, static_cast<GLint>(internalFormat), width, height, 0, format,
                 GL_UNSIGNED_BYTE, level.data());
    pixels = level.data();
  }
}

}  // namespace engine::desktop
