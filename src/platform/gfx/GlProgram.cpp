/*
 * Builds OpenGL programs from GLSL bodies and owns the result. Build compiles both stages behind a
 * version header, links them and swaps the new program in only on success, so a failed build keeps
 * the previous one. Uniform locations are looked up once per name and kept until the next
 * successful build. The header follows a file-wide switch, so SetGlslEmbedded has to come before
 * the builds it should affect.
 */
#include "platform/gfx/GlProgram.hpp"

#include <utility>
#include <vector>

namespace platform {

namespace {

bool glslEmbedded = false;

std::string Header() {
    // GLSL wants the version line first, so a body must not bring its own. ES fragment shaders
    // have no default float precision, hence the extra lines.
    return glslEmbedded ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                        : "#version 330 core\n";
}

// Shaders and programs keep their logs the same way, behind different entry points.
template <typename GetParameter, typename GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null. At least one zeroed character is kept, so an empty log
    // still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum type, std::string_view body, std::string& error) {
    const std::string source = Header() + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

void SetGlslEmbedded(bool embedded) {
    glslEmbedded = embedded;
}

GlProgram::~GlProgram() {
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

// The source is left with 0, so its destructor does not delete the program that moved here.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : _program(std::exchange(other._program, 0)), _uniforms(std::move(other._uniforms)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (_program != 0) {
            glDeleteProgram(_program);
        }
        _program = std::exchange(other._program, 0);
        _uniforms = std::move(other._uniforms);
    }
    return *this;
}

bool GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource,
                      std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return false;
    }
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go once the program no longer holds
    // them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "program does not link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return false;
    }
    if (_program != 0) {
        glDeleteProgram(_program);
    }
    _program = program;
    // Cached locations belong to the replaced program and may differ in the new one.
    _uniforms.clear();
    return true;
}

GLint GlProgram::Uniform(const std::string& name) {
    if (auto found = _uniforms.find(name); found != _uniforms.end()) {
        return found->second;
    }
    const GLint location = glGetUniformLocation(_program, name.c_str());
    // A missing name is cached as -1 too, which glUniform calls silently ignore.
    _uniforms.emplace(name, location);
    return location;
}

} // namespace platform
