#include "engine/ui/SpriteAtlas.h"

#include "engine/platform/Engine.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
struct Shelf {
    int y, height, x;
};
struct Page {
    std::unique_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int nextY = 0;

    bool Place(int w, int h, int& x, int& y) {
        Shelf* best = nullptr;
        for (auto& s : shelves)
            if (s.height >= h && s.x + w <= SpriteAtlas::kPageSize && (!best || s.height < best->height))
                best = &s;
        if (best && best->height <= h + h / 2) {
            x = best->x;
            y = best->y;
            best->x += w;
            return true;
        }
        if (nextY + h <= SpriteAtlas::kPageSize) {
            shelves.push_back({nextY, h, w});
            x = 0;
            y = nextY;
            nextY += h;
            return true;
        }
        if (!best) return false;
        x = best->x;
        y = best->y;
        best->x += w;
        return true;
    }
};

std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
}

class AtlasReset final : public EngineModule {
public:
    void OnReset() override { SpriteAtlas::Clear(); }
};

[[maybe_unused]] const bool registered = [] {
    static AtlasReset module;
    Engine::RegisterModule(&module);
    return true;
}();
} // namespace

bool SpriteAtlas::Add(const Texture& source, Texture*& page, Rect& rect) {
    int w = source.width(), h = source.height();
    if (w <= 0 || h <= 0 || w > kMaxSprite || h > kMaxSprite ||
        source.pixels().size() != static_cast<size_t>(w * h))
        return false;
    int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    auto& pages = Pages();
    int x = 0, y = 0;
    Page* target = nullptr;
    for (auto& p : pages)
        if (p.Place(pw, ph, x, y)) {
            target = &p;
            break;
        }
    if (!target) {
        pages.push_back({std::make_unique<Texture>(kPageSize, kPageSize), {}, 0});
        target = &pages.back();
        target->texture->name = "SpriteAtlas" + std::to_string(pages.size() - 1);
        if (!target->Place(pw, ph, x, y)) return false;
    }
    Texture& t = *target->texture;
    // Copy with the edge pixels repeated into the padding.
    for (int dy = 0; dy < ph; ++dy) {
        int sy = std::clamp(dy - kPadding, 0, h - 1);
        for (int dx = 0; dx < pw; ++dx) {
            int sx = std::clamp(dx - kPadding, 0, w - 1);
            t.SetPixel(x + dx, y + dy, source.GetPixel(sx, sy));
        }
    }
    t.Apply();
    page = &t;
    rect = Rect(static_cast<float>(x + kPadding), static_cast<float>(y + kPadding), static_cast<float>(w),
                static_cast<float>(h));
    return true;
}

int SpriteAtlas::pageCount() {
    return static_cast<int>(Pages().size());
}

void SpriteAtlas::Clear() {
    Pages().clear();
}
