/*
 * Turns two GLSL sources into one linked GL program, or throws with the driver's message. The
 * constructor sends each source through compile(), links the two shaders and checks the result,
 * while infoLog() fetches the message for either kind of object. The destructor does not run when
 * the constructor throws, so each check that fails deletes the GL objects made so far before it
 * throws.
 */
#include "engine/render/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine::gl {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zeroed char, so that a reported length of 0 still gives a valid empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource)
    : name_(name) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = infoLog(program_, true);
        glDeleteProgram(program_);
        throw std::runtime_error("shader program '" + name_ + "' does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

GLuint GlProgram::compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // Read before the shader is deleted, because its log goes with it.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader program '" + name_ + "': the " +
                                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace engine::gl
