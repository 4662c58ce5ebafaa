/*
 * Keeps one table of 32 layer names, filled with the defaults on first use, and turns names into
 * indexes and bit masks. Every call shares the table, so a rename shows in later lookups.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace {
std::array<std::string, 32> DefaultNames() {
    std::array<std::string, 32> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = DefaultNames();
    return names;
}
} // namespace

// Blank slots are skipped, so an empty name gives -1, not slot 3. Among duplicate names the lowest
// slot wins.
int LayerMask::NameToLayer(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names) {
        int l = NameToLayer(name);
        // "Default" and "UI" give 1 | 32 = 33; an unknown name adds no bit.
        if (l >= 0) mask |= 1u << l;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer >= 0 && layer < 32) Names()[layer] = std::string(name);
}

void LayerMask::Reset() { Names() = DefaultNames(); }
