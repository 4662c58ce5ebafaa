/*
 * Packs small pictures into shared square pages, shelf by shelf. Add asks the pages in turn for
 * room and opens a new one when none has it, then either queues the picture in the page's pending
 * list or, once the pixels exist, copies it at once. The deferred fill drains that list. The page
 * list is one static vector, emptied when the engine resets.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/platform/Engine.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// A horizontal strip of a page: `y` is its first row, `x` the next free column.
struct Shelf {
    int y, height, x;
};
// A picture copied into a page, with the edge pixels repeated into the
// padding; `source` may be gone by the time a deferred page is filled (an
// asset folder unloaded), and its place is left transparent.
struct Blit {
    Ref<const Texture> source;
    int x, y;
};

void Copy(const Texture& source, int x, int y, std::vector<Color32>& page) {
    const int w = source.width(), h = source.height();
    const std::vector<Color32>& from = source.pixels();
    if (from.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return;
    const int pw = w + 2 * SpriteAtlas::kPadding, ph = h + 2 * SpriteAtlas::kPadding;
    for (int dy = 0; dy < ph; ++dy) {
        // Clamping repeats the border rows: with padding 2 and h = 10, dy 0..2 read row 0 and dy
        // 11..13 read row 9.
        const int sy = std::clamp(dy - SpriteAtlas::kPadding, 0, h - 1);
        const Color32* row = &from[static_cast<size_t>(sy) * static_cast<size_t>(w)];
        Color32* to = &page[static_cast<size_t>(y + dy) * SpriteAtlas::kPageSize + static_cast<size_t>(x)];
        for (int dx = 0; dx < SpriteAtlas::kPadding; ++dx) {
            to[dx] = row[0];
            to[pw - 1 - dx] = row[w - 1];
        }
        std::copy(row, row + w, to + SpriteAtlas::kPadding);
    }
}

struct Page {
    std::unique_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int nextY = 0;
    // Pictures placed while the page's pixels are not made yet: copied in
    // when something first asks for them (a run that draws nothing never does).
    std::shared_ptr<std::vector<Blit>> pending = std::make_shared<std::vector<Blit>>();

    bool Place(int w, int h, int& x, int& y) {
        Shelf* best = nullptr;
        for (auto& s : shelves)
            if (s.height >= h && s.x + w <= SpriteAtlas::kPageSize && (!best || s.height < best->height))
                best = &s;
        // A shelf over 1.5 times the height wastes space, so a new one is tried first: h = 20
        // takes shelves up to 30.
        if (best && best->height <= h + h / 2) {
            x = best->x;
            y = best->y;
            best->x += w;
            return true;
        }
        // The width is not checked here; Add keeps it to 260 at most.
        if (nextY + h <= SpriteAtlas::kPageSize) {
            shelves.push_back({nextY, h, w});
            x = 0;
            y = nextY;
            nextY += h;
            return true;
        }
        // No room for a new shelf: the too-tall one is better than another page.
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
    if (w <= 0 || h <= 0 || w > kMaxSprite || h > kMaxSprite) return false;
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
        pages.push_back({std::make_unique<Texture>(), {}, 0});
        target = &pages.back();
        target->texture->name = "SpriteAtlas" + std::to_string(pages.size() - 1);
        // The lambda shares ownership of the list rather than pointing at the Page, which moves
        // when the vector grows.
        target->texture->DeferPixels(kPageSize, kPageSize, [pending = target->pending](std::vector<Color32>& px) {
            for (const Blit& b : *pending)
                if (b.source) Copy(*b.source, b.x, b.y, px);
            pending->clear();
        });
        if (!target->Place(pw, ph, x, y)) return false;
    }
    Texture& t = *target->texture;
    if (t.pixelsDeferred()) {
        target->pending->push_back({Ref<const Texture>(&source), x, y});
    } else {
        Copy(source, x, y, t.pixels());
        t.Apply();
    }
    page = &t;
    // The rim is left out: a 64 x 32 picture placed at (0, 0) gets the rect (2, 2, 64, 32).
    rect = Rect(static_cast<float>(x + kPadding), static_cast<float>(y + kPadding), static_cast<float>(w),
                static_cast<float>(h));
    return true;
}

int SpriteAtlas::pageCount() {
    return static_cast<int>(Pages().size());
}

void SpriteAtlas::Clear() {
    // Destroys the page textures, so page pointers from Add end here.
    Pages().clear();
}
