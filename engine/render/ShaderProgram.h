#pragma once
// A linked GLSL ES 3.00 program and its uniform locations (render module
// internal). Compile and link errors are logged with the program's name.
#include <cstdint>
#include <string>
#include <unordered_map>

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Builds the program in the current context; false (logged) on failure.
    bool Build(const char* programName, const char* vertexSource, const char* fragmentSource);
    // Forgets the GL object (its context is gone) without deleting it.
    void Forget();
    // Deletes the GL object (its context must be current).
    void Release();
    bool valid() const { return program_ != 0; }
    uint32_t handle() const { return program_; }
    // -1 when the program has no such active uniform.
    int Uniform(const char* uniformName);

private:
    uint32_t program_ = 0;
    std::string name_;
    std::unordered_map<std::string, int> uniforms_;
};
