#pragma once
// How a material's surface is shaded. Materials choose lit or unlit shading
// themselves; a Shader asset matters where one shading replaces another: a
// camera's replacement shader (SetReplacementShader) draws what it sees with
// it, such as the shadow camera drawing its casters as plain silhouettes.
//
// Built-in shaders, by name (Shader::Find):
//   "Standard"             lit by the directional light and the ambient colour
//   "Unlit"                the material's colour and texture as they are
//   "Bulwark/SolidColor"   every fragment in the shader's colour (white): silhouettes
// Shader assets come from JSON too: { "type": "Shader", "kind": "SolidColor",
// "color": "#FFFFFF", "renderType": "Opaque" }.
#include "engine/assets/DataAsset.h"
#include "engine/math/Color.h"

#include <string>
#include <string_view>

enum class ShaderKind { Standard, Unlit, SolidColor };

class Shader : public DataAsset {
public:
    ShaderKind kind = ShaderKind::Standard;
    Color color = Color::white();
    // As a replacement shader with the tag "RenderType": draws only the
    // renderers whose material has this RenderType ("Opaque" or
    // "Transparent"); empty draws every renderer.
    std::string renderType = "Opaque";

    // A built-in shader by name, or nullptr (logged) when there is none.
    static Shader* Find(std::string_view shaderName);
};
