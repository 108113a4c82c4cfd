#pragma once
// One linked GLSL program. Sources are written without a version line: the desktop
// (#version 330 core) or GL ES (#version 300 es) header is prepended here, so every shader
// of the system stays within what both accept.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // Compiles and links; on failure returns false and fills error with the driver's log.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);

    bool IsValid() const { return _program != 0; }
    GLuint Id() const { return _program; }
    // -1 when the program has no such active uniform.
    GLint Uniform(const std::string& name);

private:
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

// The version header this context wants (set once the context exists).
void SetGlslEmbedded(bool embedded);

} // namespace platform
