#pragma once
// Shared textures that sprites loaded from files are packed into, so images
// showing different sprites still batch into one draw command. Each sprite
// keeps a rim of its own edge pixels around it, so filtering never picks up
// a neighbour. Pictures larger than kMaxSprite on a side are not packed (the
// sprite keeps its own texture). Pages are dropped on Engine::Reset.
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

class SpriteAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxSprite = 256;
    static constexpr int kPadding = 2;

    // Copies the pixels of `source` into a page; gives the page and the
    // rect they occupy. False when the picture is too large to pack.
    static bool Add(const Texture& source, Texture*& page, Rect& rect);
    static int pageCount();
    static void Clear();
};
