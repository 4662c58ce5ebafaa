/*
 * Registers the shader's fields as asset data and hands out the built-in shaders by exact,
 * case-sensitive name. The built-ins are made together on the first lookup and shared by later
 * ones.
 */
#include "engine/render/Shader.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Log.h"

#include <memory>

REGISTER_ENUM(ShaderKind, Standard, Unlit, SolidColor);
REGISTER_DATA_ASSET(Shader, kind, color, renderType);

Shader* Shader::Find(std::string_view shaderName) {
    struct Builtins {
        std::unique_ptr<Shader> standard, unlit, solid;
        Builtins() {
            standard = std::make_unique<Shader>();
            standard->name = "Standard";
            unlit = std::make_unique<Shader>();
            unlit->name = "Unlit";
            unlit->kind = ShaderKind::Unlit;
            solid = std::make_unique<Shader>();
            solid->name = "Bulwark/SolidColor";
            solid->kind = ShaderKind::SolidColor;
        }
    };
    // Built on the first call and kept until the program exits, so callers borrow the pointer and
    // must not delete it. A change made through it shows for everyone who looks up that name.
    static Builtins builtins;
    if (shaderName == "Standard") return builtins.standard.get();
    if (shaderName == "Unlit") return builtins.unlit.get();
    if (shaderName == "Bulwark/SolidColor") return builtins.solid.get();
    Debug::LogError("[Shader]: no built-in shader named \"" + std::string(shaderName) + "\"");
    return nullptr;
}
