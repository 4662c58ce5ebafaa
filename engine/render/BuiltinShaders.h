#pragma once
// GLSL ES 3.00 sources of the renderer's programs (render module internal).
//
// Vertex attributes shared by the mesh programs:
//   0 position, 1 normal, 2 uv, 3 colour (per vertex)
//   4..7 model matrix columns, 8..10 normal matrix columns, 11 tint (per instance)
struct BuiltinShaders {
    static const char* const MeshVertex;
    static const char* const MeshFragment;
    static const char* const ProjectorVertex;
    static const char* const ProjectorFragment;
    static const char* const SkyVertex;
    static const char* const SkyFragment;
    static const char* const SpriteVertex;   // particles: position, uv, colour
    static const char* const SpriteFragment; // texture times colour
    // Canvases: position, uv, colour, outline colour, outline width, shading
    // (UIDrawVertex); images, plain quads and signed-distance text with an
    // outline, from two textures (0: images, 1: glyphs).
    static const char* const UIVertex;
    static const char* const UIFragment;
    static const char* const UIImageFragment; // commands without text
};
