#pragma once
// The render module: what the scene looks like and what rays hit.
//
// Offers:
//   Camera, RenderTexture          views, into the screen or into textures
//   Mesh, MeshFilter, MeshRenderer primitives and generated triangle meshes
//   Material, Shader, Texture      colours, textures, lit/unlit, blending
//   Light, RenderSettings          one directional light, ambient, sky colours
//   Projector                      blob shadows and projected shadow textures
//   ParticleSystem                 billboard bursts and streams
//   Collider, BoxCollider, MeshCollider, Physics
//                                  ray casts (no dynamics, no contacts)
//   Renderer                       the frame's drawing, stats, the UI hook
//   UIDrawList                     the UI toolkit's geometry for the renderer
//   Screenshot                     PNG files of what was drawn
//
// Does not offer: shadow maps, more than one light, skinned meshes, LODs,
// post effects, physics simulation. Everything but the drawing itself is
// plain maths and works headless without a GPU.
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Physics.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/UIDrawList.h"
