/*
 * Turns a vertex and a fragment source into a linked GL program and remembers its uniform
 * locations. Build compiles both stages, links them and keeps the program only if that worked;
 * Uniform then asks GL once for each name. The cached locations belong to one linked program, so
 * they are dropped whenever it is replaced or forgotten.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"

#include <vector>

namespace {
// Returns 0 on failure, which GL never uses as a shader name, so Build can test the result
// directly.
GLuint Compile(GLenum type, const char* source, const std::string& programName) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so log.data() is a terminated string even when the driver
        // reports no log.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Debug::LogError("[Renderer]: shader '" + programName + "' (" +
                        (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                        ") does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ && GpuContext::current()) glDeleteProgram(program_);
}

void ShaderProgram::Release() {
    if (program_ && GpuContext::current()) glDeleteProgram(program_);
    Forget();
}

void ShaderProgram::Forget() {
    program_ = 0;
    uniforms_.clear();
}

bool ShaderProgram::Build(const char* programName, const char* vertexSource, const char* fragmentSource) {
    name_ = programName;
    uniforms_.clear();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name_);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name_);
    // Both stages are compiled before this test, so one run logs the errors of both. The stage
    // that did compile still has to be deleted.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        program_ = 0;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The shaders stay attached, so GL only marks them here and frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        Debug::LogError("[Renderer]: shader '" + name_ + "' does not link: " + log.data());
        glDeleteProgram(p);
        program_ = 0;
        return false;
    }
    program_ = p;
    return true;
}

int ShaderProgram::Uniform(const char* uniformName) {
    if (!program_) return -1;
    auto it = uniforms_.find(uniformName);
    if (it != uniforms_.end()) return it->second;
    int loc = glGetUniformLocation(program_, uniformName);
    // A location of -1 is kept too, so a name the program lacks is not looked up again at each
    // draw.
    uniforms_.emplace(uniformName, loc);
    return loc;
}
