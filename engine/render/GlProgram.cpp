/*
 * Builds a GL program from two shader sources and sets its uniforms by name. Create compiles both
 * stages, links them and wraps the id only on success, so a GlProgram that exists has linked. Set
 * finds the uniform through Location and then writes to whichever program is current, so Use must
 * come before it.
 */
#include "engine/render/GlProgram.h"

#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing NUL and is 0 when there is no log; at least one zero
    // byte keeps the result a valid, empty C string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum kind, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it has to be read before the delete below.
        if (error) {
            *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     " shader does not compile: " + ShaderLog(shader);
        }
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Create(const char* vertexSource, const char* fragmentSource,
                                             std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0) {
        return nullptr;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and GL frees it along with the program.
    // That is why neither the failed link below nor the destructor has to delete shaders.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        if (error) {
            *error = std::string("shader program does not link: ") + text.data();
        }
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) {
        return it->second;
    }
    const int location = glGetUniformLocation(id_, name);
    // A name the program does not use gives -1, which is kept as well; GL ignores writes to
    // location -1, so setting such a uniform does nothing. Kept locations stay valid because the
    // program is never linked again.
    locations_.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const glm::vec2& value) {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec3& value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec4& value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat4& value) {
    // GL_FALSE means no transpose: glm already stores matrices column by column, as GL expects.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
