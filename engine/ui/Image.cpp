/*
 * Turns a sprite, or a plain white area when there is none, into quads for a rect. OnPopulateMesh
 * chooses between one stretched quad, a nine-part grid that keeps the borders' size, and a partial
 * fill that is either a cropped quad or up to four wedges. AppendState must list whatever these
 * paths read, because the base class rebuilds the mesh only when those bytes change. Positions are
 * in local units and sprite borders in pixels, with pixelsPerUnit converting between them.
 */
#include "engine/ui/Image.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

REGISTER_ENUM(Image::Type, Simple, Sliced, Filled);
REGISTER_ENUM(Image::FillMethod, Horizontal, Vertical, Radial360);
// "type" names the component in templates, so the image type is written "imageType" there.
[[maybe_unused]] static const bool imageRegistered = TypeRegistrar::RegisterComponent<Image>(
    "Image", {BULWARK_FOR_EACH(BULWARK_FIELD, Image, color, raycastTarget, sprite, overrideSprite, fillMethod,
                               fillOrigin, fillAmount, fillClockwise, fillCenter, preserveAspect,
                               pixelsPerUnitMultiplier) MakeField<Image>("imageType", &Image::type)});

const Texture* Image::mainTexture() const {
    Sprite* s = activeSprite();
    return s ? s->texture.get() : nullptr;
}

// Gives sprite pixels per local unit: a sprite at 200 on a canvas with reference 100 and
// multiplier 1 gives 2, so a 20 pixel border covers 10 units. The result is above zero whatever
// the inputs, so callers can divide by it.
float Image::pixelsPerUnit() const {
    Sprite* s = activeSprite();
    float spritePpu = s ? s->pixelsPerUnit : 100.0f;
    // While a mesh is being built the canvas may already be known, which saves the walk up the
    // parents.
    const Canvas* c = drawingCanvas_ ? drawingCanvas_ : canvas();
    float reference = c && c->referencePixelsPerUnit > 0 ? c->referencePixelsPerUnit : 100.0f;
    float ppu = spritePpu / reference * pixelsPerUnitMultiplier;
    return ppu > 0 ? ppu : 1.0f;
}

void Image::SetNativeSize() {
    Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // The anchors are brought together first so that sizeDelta alone sets the size. A 64 pixel
    // wide sprite at 2 pixels per unit becomes 32 wide.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = Vector2(s->rect.width / ppu, s->rect.height / ppu);
}

void Image::AppendState(std::string& state) const {
    Sprite* s = activeSprite();
    // The pointer is written even when null, so gaining or losing a sprite changes the state. The
    // fields below catch a sprite that is edited in place.
    Append(state, s);
    if (s) {
        Append(state, s->texture.get());
        Append(state, s->rect);
        Append(state, s->border);
    }
    Append(state, type);
    Append(state, fillMethod);
    Append(state, fillOrigin);
    Append(state, fillAmount);
    Append(state, fillClockwise);
    Append(state, fillCenter);
    Append(state, preserveAspect);
    // Only the sliced path uses this value, so the other types skip the canvas lookup.
    if (type == Type::Sliced) Append(state, pixelsPerUnit());
    // The pivot is in the rect (x = -pivot.x * width), which the base adds.
}

// The rect the sprite covers: the whole rect, or the largest part of it with
// the sprite's aspect, kept at the pivot.
Rect Image::DrawingRect(const Rect& r) const {
    Sprite* s = activeSprite();
    if (!preserveAspect || !s || s->rect.width <= 0 || s->rect.height <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    Vector2 pivot = rectTransform() ? rectTransform()->pivot : Vector2(0.5f, 0.5f);
    float spriteRatio = s->rect.width / s->rect.height;
    float rectRatio = r.width / r.height;
    Rect out = r;
    // The side with room to spare shrinks, and the pivot splits the gap. A square sprite in a 200
    // by 100 rect gets width 100, and with pivot.x 0.5 it moves right by 50.
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteRatio;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

void Image::OnPopulateMesh(std::vector<UIVertex>& quads, const Rect& rect) {
    Color32 c = ToColor32(color);
    Sprite* s = activeSprite();
    // Slicing takes the full rect, so preserveAspect has no effect here. A sliced image without a
    // sprite or border falls through to the single quad.
    if (type == Type::Sliced && s && s->hasBorder()) {
        Sliced(quads, rect, c);
        return;
    }
    Rect r = DrawingRect(rect);
    if (type == Type::Filled) {
        Filled(quads, r, c);
        return;
    }
    Rect uv = s ? s->uv() : Rect(0, 0, 1, 1);
    AddQuad(quads, r.min(), r.max(), uv.min(), uv.max(), c);
}

// Needs a sprite, which OnPopulateMesh checks before calling.
void Image::Sliced(std::vector<UIVertex>& quads, const Rect& r, Color32 c) const {
    Sprite* s = activeSprite();
    Rect uv = s->uv();
    const Texture* t = s->texture.get();
    float tw = t && t->width() > 0 ? static_cast<float>(t->width()) : s->rect.width;
    float th = t && t->height() > 0 ? static_cast<float>(t->height()) : s->rect.height;
    Vector4 b = s->border; // l, b, r, t (pixels)
    float ppu = pixelsPerUnit();
    // Borders in local units, shrunk together when the rect is smaller than they are.
    float l = b.x / ppu, bo = b.y / ppu, ri = b.z / ppu, to = b.w / ppu;
    // Left 30 and right 10 in a rect 20 wide give k = 0.5, so they become 15 and 5 and the middle
    // column has no width. Without this the columns would overlap.
    if (l + ri > r.width && l + ri > 0) {
        float k = r.width / (l + ri);
        l *= k;
        ri *= k;
    }
    if (bo + to > r.height && bo + to > 0) {
        float k = r.height / (bo + to);
        bo *= k;
        to *= k;
    }
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - to, r.yMax()};
    // Texture cuts use the unshrunk pixel borders, so a shrunken corner still shows its whole
    // picture, only smaller.
    float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Drops cells without area, such as those of a side that has no border.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddQuad(quads, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
        }
}

void Image::Filled(std::vector<UIVertex>& quads, const Rect& r, Color32 c) const {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0.0f) return;
    Sprite* s = activeSprite();
    Rect uv = s ? s->uv() : Rect(0, 0, 1, 1);
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vector2 min = r.min(), max = r.max(), uvMin = uv.min(), uvMax = uv.max();
        bool horizontal = fillMethod == FillMethod::Horizontal;
        bool fromFar = fillOrigin == 1; // Right or Top
        if (horizontal) {
            // Rect and texture are cut by the same fraction, so the picture is cropped rather than
            // squeezed. At 0.25 from the right, a rect 100 wide keeps its last 25 units and the
            // last quarter of the uv range.
            float w = r.width * amount, uw = uv.width * amount;
            if (fromFar) {
                min.x = max.x - w;
                uvMin.x = uvMax.x - uw;
            } else {
                max.x = min.x + w;
                uvMax.x = uvMin.x + uw;
            }
        } else {
            float h = r.height * amount, vh = uv.height * amount;
            if (fromFar) {
                min.y = max.y - h;
                uvMin.y = uvMax.y - vh;
            } else {
                max.y = min.y + h;
                uvMax.y = uvMin.y + vh;
            }
        }
        AddQuad(quads, min, max, uvMin, uvMax, c);
        return;
    }
    // Radial: four quarter wedges around the centre, in the unit square
    // [-1, 1]^2; each is full, empty, or cut at the fill angle.
    static const Vector2 kOrigins[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}; // Bottom, Right, Top, Left
    // The clamp keeps an out-of-range origin from indexing past the table.
    Vector2 start = kOrigins[std::clamp(fillOrigin, 0, 3)];
    float sign = fillClockwise ? -1.0f : 1.0f; // clockwise on screen turns by negative angles (y up)
    // Turns the start direction by the angle, then divides by the larger component so the point
    // lands on the edge of the square. From Bottom, 45 degrees clockwise gives about (-0.71,
    // -0.71), which becomes the corner (-1, -1).
    auto boundary = [&](float degrees) {
        float a = sign * degrees * Mathf::Deg2Rad;
        float ca = std::cos(a), sa = std::sin(a);
        Vector2 d(start.x * ca - start.y * sa, start.x * sa + start.y * ca);
        float m = std::max(std::fabs(d.x), std::fabs(d.y));
        return m > 0 ? d / m : d;
    };
    // Applies the same fractions to the rect and the uv range, so the picture stays in place as
    // the fill grows.
    auto toLocal = [&](Vector2 p, Vector2& pos, Vector2& tex) {
        float u = (p.x + 1) * 0.5f, v = (p.y + 1) * 0.5f;
        pos = Vector2(r.x + r.width * u, r.y + r.height * v);
        tex = Vector2(uv.x + uv.width * u, uv.y + uv.height * v);
    };
    // An amount of 0.4 gives 144 degrees: the first wedge is full, the second runs from 90 to 144,
    // and the loop stops at 180.
    float total = amount * 360.0f;
    for (int q = 0; q < 4; ++q) {
        float a0 = 90.0f * static_cast<float>(q);
        if (total <= a0) break;
        float a1 = std::min(total, a0 + 90.0f);
        Vector2 pts[4];
        pts[0] = Vector2(0, 0);
        pts[1] = boundary(a0);
        // Origins are the middles of edges, so each wedge meets a corner halfway through. Past it
        // the outline bends and needs the corner as a point, or the fill would cut straight
        // across.
        if (a1 > a0 + 45.0f) {
            pts[2] = boundary(a0 + 45.0f); // the corner
            pts[3] = boundary(a1);
        } else {
            // Up to the corner the outline is one straight edge, so the last two points coincide
            // and the quad collapses to a triangle.
            pts[2] = boundary(a1);
            pts[3] = pts[2];
        }
        // Wind the quad counter-clockwise whatever the fill direction.
        if (fillClockwise) std::swap(pts[1], pts[3]);
        Vector2 pos[4], tex[4];
        for (int i = 0; i < 4; ++i)
            toLocal(pts[i], pos[i], tex[i]);
        AddQuad(quads, pos, tex, c);
    }
}
