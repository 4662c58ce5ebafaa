#pragma once
// Named render layers: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
// "Water" 4, "UI" 5; the game names its own from 8 up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class LayerMask {
public:
    static int NameToLayer(std::string_view name); // -1 when unknown
    static std::string LayerToName(int layer);
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string_view name);
    static void Reset();
};
