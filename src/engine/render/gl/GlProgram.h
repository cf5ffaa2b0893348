#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

/// A linked vertex + fragment shader program (GLSL ES 3.00). Needs a current GL context for its
/// whole life.
class GlProgram {
public:
    /// Compiles and links; throws std::runtime_error with the driver's log when that fails.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return program_; }
    void use() const { glUseProgram(program_); }
    /// -1 when the program has no such uniform (the driver may drop unused ones).
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint compile(GLenum kind, const char* source);

    std::string name_;
    GLuint program_ = 0;
};

}  // namespace engine::gl
