#pragma once
// The UI toolkit (engine/ui): canvases (overlay, camera, world) with a scaler
// and group alpha, RectTransform layout, Image (simple, sliced, filled),
// RawImage, Text (TrueType through a signed-distance atlas, outline and
// shadow), Button, Toggle and ToggleGroup, an EventSystem with hit testing
// and pointer events, RectTransformUtility, sprites packed into an atlas.
// Layout, hit tests and mesh building are pure maths and run headless.
// Not offered: masks and clipping, rich text, layout groups, scroll views,
// keyboard navigation and focus, input fields.
//
// The toolkit's part in the engine's frame:
//   input phase   after Input is updated, the layout of every canvas is
//                 resolved and the current EventSystem processes pointers
//   render step   the renderer calls DrawCanvases after each camera (its
//                 camera and world canvases) and once with nullptr at the end
//                 (the overlays); draw lists are built once a frame, on the
//                 first call, and only graphics that changed rebuild meshes;
//                 world canvases next to each other in the drawing order are
//                 drawn as one list (commands whose textures and clip agree
//                 take one call), in the same order and with the same pixels
// It runs by itself (an engine module registered at start-up); nothing
// here needs a GPU except what the renderer does with the lists.
class Camera;

class UISystem {
public:
    // Draws the canvases that belong after `camera` (nullptr: the overlays).
    static void DrawCanvases(Camera* camera);
    // Builds the draw list of every canvas now.
    static void BuildDrawLists();
    // The next DrawCanvases builds the lists again even within this frame.
    static void InvalidateDrawLists();
    // The input-phase work (the engine runs it; tests may call it).
    static void ProcessInput();
};
