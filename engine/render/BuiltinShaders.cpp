/*
 * Holds the GLSL texts for meshes, projectors, the sky, sprites and canvases as constant strings.
 * A vertex text feeds its fragment text through out and in variables matched by name and type, so
 * a change to one must be made in its partner too. Attribute locations are fixed in the text, and
 * vertex data must be laid out to match them. The #version line has to come first in a GLSL ES
 * 3.00 source, which is why it follows the opening parenthesis directly, with no line break before
 * it.
 */
#include "engine/render/BuiltinShaders.h"

// The model and normal matrices arrive as per-instance attributes, so one draw call can place many
// copies. gl_Position is invariant and computed as view-projection times (model times position);
// ProjectorVertex uses the same order, so a second pass over the same mesh gets matching depths.
// Regrouping the product in one of them would break that. uUVTransform holds the scale in xy and
// the offset in zw: a uv of 0.5 with scale 2 and offset 0.25 becomes 1.25.
const char* const BuiltinShaders::MeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iTint;
uniform mat4 uViewProjection;
uniform vec4 uUVTransform;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
invariant gl_Position;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor * iTint;
}
)";

// Mode 2 returns before the texture is read, so it ignores vertex colour and emission as well. In
// mode 0 the normal is normalised again, because interpolation shortens it, and flipped on back
// faces so that both sides of a surface can catch the light. With ambient 0.2, light 1 and a dot
// product of 0.5 the colour is scaled by 0.7. Light and emission change rgb and leave alpha alone.
const char* const BuiltinShaders::MeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uMode;          // 0 lit, 1 unlit, 2 solid colour
uniform vec3 uToLight;      // unit, towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
out vec4 fragColor;
void main() {
    if (uMode == 2) {
        fragColor = uColor;
        return;
    }
    vec4 c = texture(uTexture, vUV) * uColor * vColor;
    if (uMode == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, uToLight), 0.0);
        c.rgb *= uAmbient + uLightColor * diffuse;
    }
    c.rgb += uEmission;
    fragColor = c;
}
)";

// Draws mesh geometry again, so its locations follow the mesh layout and leave out uv, colour and
// tint. vProjected is passed on undivided: dividing by w here would interpolate wrongly across a
// triangle under a perspective projector.
const char* const BuiltinShaders::ProjectorVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uViewProjection;
uniform mat4 uProjector;     // world -> projector clip space
out vec4 vProjected;
out vec3 vNormal;
invariant gl_Position;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vProjected = uProjector * world;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
}
)";

const char* const BuiltinShaders::ProjectorFragment = R"(#version 300 es
precision mediump float;
in vec4 vProjected;
in vec3 vNormal;
uniform sampler2D uTexture;
uniform vec4 uTint;          // rgb: shadow colour, a: strength
uniform vec3 uToProjector;   // unit, from the receivers towards the projector
out vec4 fragColor;
void main() {
    vec3 p = vProjected.xyz / vProjected.w;
    float inside = step(abs(p.x), 1.0) * step(abs(p.y), 1.0) * step(abs(p.z), 1.0);
    vec4 t = texture(uTexture, p.xy * 0.5 + 0.5);
    float amount = max(t.r, max(t.g, t.b)) * t.a;
    float depth01 = p.z * 0.5 + 0.5;
    float fade = 1.0 - smoothstep(0.75, 1.0, depth01);
    float facing = clamp(dot(normalize(vNormal), uToProjector) * 4.0, 0.0, 1.0);
    float k = amount * uTint.a * fade * facing * inside;
    fragColor = vec4(mix(vec3(1.0), uTint.rgb, k), 1.0);
}
)";

// Needs no vertex attributes, just a draw of three vertices. IDs 0, 1 and 2 give (-1,-1), (3,-1)
// and (-1,3), a triangle that covers the whole clip square. With z equal to w the sky lies on the
// far plane.
const char* const BuiltinShaders::SkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    // One triangle over the whole viewport.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Finds the view direction by unprojecting the pixel on the near and far planes and subtracting,
// which works for perspective and orthographic matrices alike. The square root makes the sky
// colour rise quickly above the horizon: a dir.y of 0.25 is already half sky. Below it, the ground
// colour is full from a dir.y of -1/6 down.
const char* const BuiltinShaders::SkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 nearP = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farP = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uSky, sqrt(dir.y)) : mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// There is no model matrix, so positions must already be in world space. Locations 1 and 2 are uv
// and colour here, unlike in the mesh programs.
const char* const BuiltinShaders::SpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

// Alpha is the product of both alphas, and rgb is not multiplied by it.
const char* const BuiltinShaders::SpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

// Feeds both canvas fragment programs. The flat outputs take their value from one vertex of each
// triangle, so all the vertices of a quad should carry the same outline and shading values. Adding
// 0.5 before the cast rounds to the nearest mode, so 1.999 still becomes 2.
const char* const BuiltinShaders::UIVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in float aOutlineWidth;
layout(location = 5) in float aShading;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
flat out vec4 vOutlineColor;
flat out float vOutlineWidth;
flat out int vShading;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUV = aUV;
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vOutlineWidth = aOutlineWidth;
    vShading = int(aShading + 0.5);
}
)";

// The UI program for commands without text: images and plain colour only.
// A software rasteriser runs every side of a branch for each pixel block, so
// leaving out the distance-field path halves what an image pixel costs.
// Images and plain quads come out exactly as the full program draws them.
const char* const BuiltinShaders::UIImageFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
flat in int vShading; // 0 image, 1 plain colour
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (vShading == 1) {
        fragColor = vColor;
        return;
    }
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

// The shading is the same for a whole quad (flat), so each branch is taken
// by all the pixels of a primitive together and the derivatives it uses are
// defined.
const char* const BuiltinShaders::UIFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
flat in vec4 vOutlineColor;
flat in float vOutlineWidth;  // in distance units, outside the edge
flat in int vShading;         // 0 image, 1 plain colour, 2 signed distance (0.5 at the edge)
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    if (vShading == 0) {
        fragColor = texture(uTexture, vUV) * vColor;
        return;
    }
    if (vShading == 1) {
        fragColor = vColor;
        return;
    }
    float d = texture(uGlyphs, vUV).a;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    if (vOutlineWidth <= 0.0) {
        fragColor = vec4(vColor.rgb, vColor.a * fill);
        return;
    }
    float edge = 0.5 - vOutlineWidth;
    float outer = smoothstep(edge - w, edge + w, d);
    vec4 outline = vec4(vOutlineColor.rgb, vOutlineColor.a * outer * vColor.a);
    vec3 rgb = mix(outline.rgb, vColor.rgb, fill);
    float a = mix(outline.a, vColor.a, fill);
    fragColor = vec4(rgb, a);
}
)";
