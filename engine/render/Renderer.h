#pragma once
// The renderer: an engine module that, in the frame's render step and only
// while a GPU context is current (GpuContext), draws every enabled camera in
// depth order and then the screen-overlay UI. Headless runs without a
// context skip all of it; nothing else in the engine waits on it.
//
// Before any camera draws, the UI hook runs once for each camera and the
// overlay with DrawUI only noting what the lists will draw (for a camera
// drawing into a texture, the lists themselves; else their covers,
// UIDrawList::covers):
// a camera drawing to the screen then leaves out the full rows at the top
// and bottom of its viewport that UI drawn after it will replace (in the
// overlay, or in a later camera that clears its depth), so an opaque panel
// across the screen costs no shading of the scene under it. The picture is
// the same to the pixel.
//
// A camera drawing into a texture leaves its pass out (no clear, no draws,
// no resolve: RenderStats::passesReused) while everything the pass would
// draw from is, to the byte, what its last pass into that texture drew
// from: the camera's view, rect, clear, mask and replacement shader, the
// target's GL objects, every collected mesh (id and version), instance
// (matrix, tint) and material field in draw order, the content version of
// every sampled texture, the light, the ambient and sky colours, and what
// the UI hook draws into it (noted in the hook's collecting run: each
// command's triangles that reach into its view, so world-space labels far
// from it do not count). It
// always draws when it would draw particles or a projector in its layers,
// or sample a render target, and when RenderCamera calls it outside the
// frame; the record is kept on the texture (RenderTexture::passRecord), and
// anything else drawing into it, or resizing or rebuilding it, drops it.
//
// For each camera: clear (its clear flags), the opaque pass (sorted by queue,
// material and mesh; renderers sharing a mesh and material are drawn as one
// instanced call), projectors laid on the opaque receivers, the transparent
// pass (meshes and particle systems, back to front), then the UI hook with
// the camera (its camera and world-space canvases). After the cameras the
// hook runs once more with nullptr: the screen-overlay canvases.
//
// Hosts choose where "the screen" is: SetScreenTarget(renderTexture), or
// nullptr for the context's default framebuffer at Screen's size.
#include "engine/render/UIDrawList.h"

#include <functional>
#include <vector>

class Camera;
class RenderTexture;

struct RenderStats {
    int drawCalls = 0;     // GL draw calls in the last frame (everything)
    int meshDrawCalls = 0; // of which mesh batches of the opaque and transparent passes
    int setPassCalls = 0;  // material / program changes
    int instances = 0;     // mesh instances drawn
    int triangles = 0;
    int camerasRendered = 0;
    int uiCommands = 0;
    int pixelsLeftOut = 0; // camera pixels not drawn: UI drawn after the camera hides them
    int passesReused = 0;  // texture cameras left out: their target holds what they would draw
};

class Renderer {
public:
    // Renders one frame now (the render step calls it; so does a screenshot).
    // Does nothing without a current context.
    static void RenderFrame();
    // Draws one camera now into its target (clears, passes, UI hook).
    static void RenderCamera(Camera* camera);

    // Where the screen is; nullptr: the default framebuffer. Not owned.
    static void SetScreenTarget(RenderTexture* target);
    static RenderTexture* screenTarget();

    // UI: the toolkit sets one hook; DrawUI draws a list into whatever is
    // being drawn now (inside the hook: that camera's target and viewport, or
    // the whole screen for the overlay), blended, depth-tested against the
    // camera's scene but never writing depth. The hook runs twice for each
    // camera in a frame, first with DrawUI only noting (see above): it must
    // draw only through DrawUI, and the same lists both times.
    using UIHook = std::function<void(Camera* cameraOrNullForOverlay)>;
    static void SetUIHook(UIHook hook);
    static const UIHook& uiHook();
    static void DrawUI(const UIDrawList& list);

    // The part of `area` (whole pixels) left when `covers` (whole pixels)
    // will be drawn over it: `area` less the full rows at its bottom and top
    // that the covers together span from side to side. Covers with gaps, or
    // not reaching an edge, leave it as it is; the result is `area` with
    // height 0 when they hide it all.
    static Rect UncoveredRows(const Rect& area, const std::vector<Rect>& covers);

    // The last frame's counters (zero when nothing was drawn).
    static const RenderStats& stats();

    // Frees the GL objects the renderer made (before a context goes away).
    static void ReleaseGpuObjects();
};
