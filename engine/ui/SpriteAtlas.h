#pragma once
// Shared textures that sprites loaded from files are packed into, so images
// showing different sprites still batch into one draw command. Each sprite
// keeps a rim of its own edge pixels around it, so filtering never picks up
// a neighbour. Pictures larger than kMaxSprite on a side are not packed (the
// sprite keeps its own texture). Pages are dropped on Engine::Reset.
// A page's pixels are made when first asked for (its first upload): until
// then it only remembers where each picture goes, so a run that draws
// nothing neither decodes the pictures nor fills the pages.
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

class SpriteAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxSprite = 256;
    static constexpr int kPadding = 2;

    // Places `source` in a page (its pixels are copied there when the page's
    // are made); gives the page and the rect it occupies. False when the
    // picture is too large to pack. `source` is held by a Ref: one destroyed
    // before its page is filled leaves its place transparent.
    static bool Add(const Texture& source, Texture*& page, Rect& rect);
    static int pageCount();
    static void Clear();
};
