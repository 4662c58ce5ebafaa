// arrowgen: writes the twenty board arrow templates (Arrow1.json to
// Arrow20.json) into the folder given on the command line:
//
//   arrowgen assets/UI/Board
//
// Every level looks different from its neighbours. The levels come in five
// bands of four (iron, bronze, sapphire, ruby, amethyst); inside a band the
// head brightens step by step, the shaft carries one more ring per step and
// the fletching grows, so 3 and 4 differ at a glance as much as 4 and 5.
// Across the whole range the arrow grows, the head starts to glow from level
// 9, a halo shines behind it from level 13, and from level 10 on every level
// adds or enlarges an ornament (wings at the neck, a gem, a jewelled nock,
// a crown of spikes, a second pair of wings). The output depends only on
// this file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

std::string HexText(Rgb c) {
    auto byte = [](double v) {
        long n = std::lround(v * 255.0);
        return static_cast<int>(n < 0 ? 0 : n > 255 ? 255 : n);
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// Numbers as short fixed-point text ("0.35", "-1.2", "2").
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::fabs(v) < 5e-4 ? 0.0 : v);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Vec(double x, double y, double z) {
    return "[" + Num(x) + ", " + Num(y) + ", " + Num(z) + "]";
}

struct Band {
    unsigned headDark, headBright; // the head's colour at the band's first and last step
    unsigned shaft, fletch, accent;
};

// Colours of the five bands: the head ramps from dark to bright inside a
// band; the accent colours the rings, the badge and the halo.
const Band kBands[5] = {
    // iron, bronze, sapphire, ruby, amethyst
    {0x6E7781, 0xD9E0E7, 0xB07A4A, 0x7FA8D0, 0x8C96A2},
    {0x9A5522, 0xF2B430, 0x7A4A28, 0xE8732A, 0xE0A040},
    {0x1F5FC8, 0x7CC8FF, 0x34445C, 0x2E8BFF, 0x4DA3FF},
    {0xB81E46, 0xFF7FAE, 0x6A2038, 0xFF3F7A, 0xFF4F86},
    {0x6A24C0, 0xD69CFF, 0x3C2466, 0xB450FF, 0xB46CFF},
};
const Rgb kGold = Hex(0xFFC21A);
const Rgb kWhite = Hex(0xFFFFFF);

struct Part {
    std::string name, primitive, material, color;
    double px, py, pz, rz, sx, sy, sz;
};

struct Look {
    int level;
    std::vector<Part> parts; // under the tilted model node
    double modelScale;
    bool halo = false;
    double haloSize = 0;
    std::string haloColor, badgeColor;
};

constexpr const char* kPlain = "@UI/Board/ArrowMaterial";
constexpr const char* kGlow = "@UI/Board/ArrowGlow";

Look Design(int level) {
    const int band = (level - 1) / 4, step = (level - 1) % 4;
    const Band& b = kBands[band];
    const double t = step / 3.0;
    Look look;
    look.level = level;
    // From 1.3 at level 1 to 1.6 at level 20, so a higher arrow fills more
    // of its seat.
    look.modelScale = 1.3 + 0.3 * (level - 1) / 19.0;

    const Rgb head = Mix(Hex(b.headDark), Hex(b.headBright), t);
    const Rgb shaft = Hex(b.shaft);
    // The fletching turns from white to the band's colour over its four steps.
    const Rgb fletch = Mix(kWhite, Hex(b.fletch), 0.25 + 0.25 * step);
    const Rgb accent = Hex(b.accent);
    const char* headMaterial = level >= 9 || (band == 1 && step >= 2) ? kGlow : kPlain;

    const double shaftHalf = 1.8;
    const double headWidth = 1.05 + 0.06 * step + 0.03 * band;
    const double headY = shaftHalf + 0.5;
    auto& p = look.parts;
    p.push_back({"shaft", "Cylinder", kPlain, HexText(shaft), 0, 0, 0, 0, 0.38, shaftHalf, 0.38});
    p.push_back({"head", "Cone", headMaterial, HexText(head), 0, headY, 0, 0, headWidth, 1.2, headWidth});
    p.push_back({"nock", "Sphere", kPlain, HexText(Mix(head, Hex(0x000000), 0.15)), 0, -shaftHalf, 0, 0, 0.46,
                 0.46, 0.46});

    // Fletching: longer vanes with every step; the last step of a band adds
    // a second, smaller pair.
    const double vaneLength = 0.85 + 0.12 * step;
    const double vaneWidth = 0.5 + 0.04 * step;
    const double vaneY = -shaftHalf + 0.25 + vaneLength / 2;
    p.push_back({"fletchA", "Box", kPlain, HexText(fletch), 0.28, vaneY, 0, -20, vaneWidth, vaneLength, 0.08});
    p.push_back({"fletchB", "Box", kPlain, HexText(fletch), -0.28, vaneY, 0, 20, vaneWidth, vaneLength, 0.08});
    if (step == 3) {
        const Rgb inner = Mix(fletch, accent, 0.5);
        p.push_back({"fletchC", "Box", kPlain, HexText(inner), 0.22, vaneY + vaneLength * 0.55, 0, -25, 0.36,
                     0.55, 0.08});
        p.push_back({"fletchD", "Box", kPlain, HexText(inner), -0.22, vaneY + vaneLength * 0.55, 0, 25, 0.36,
                     0.55, 0.08});
    }

    // One ring on the shaft per step of the band: 0 to 3, below the head, in
    // the fletching's colour so they stand out on the wood.
    for (int i = 0; i < step; ++i)
        p.push_back({"ring" + std::to_string(i + 1), "Cylinder", kPlain, HexText(Hex(b.fletch)), 0, 1.05 - 0.4 * i,
                     0, 0, 0.64, 0.16, 0.64});

    // Ornaments, one more (or a larger one) for every level from 10.
    if (level >= 10) {
        // Golden wings swept back from the neck.
        const double grow = 0.07 * std::min(level - 10, 6);
        const double w = 0.75 + grow, h = 0.34 + grow * 0.4;
        const double y = headY - 0.85;
        p.push_back({"wingA", "Box", kGlow, HexText(kGold), 0.2 + w * 0.42, y - w * 0.3, 0, -38, w, h, 0.06});
        p.push_back({"wingB", "Box", kGlow, HexText(kGold), -0.2 - w * 0.42, y - w * 0.3, 0, 38, w, h, 0.06});
    }
    if (level >= 11) {
        const double g = 0.34 + 0.02 * (level - 11);
        p.push_back({"gem", "Sphere", kGlow, HexText(level >= 15 ? kWhite : Mix(accent, kWhite, 0.4)), 0,
                     headY - 0.35, -0.2, 0, g, g, g});
    }
    if (level >= 12) {
        const double g = 0.5 + 0.02 * (level - 12);
        p.push_back({"nockGem", "Sphere", kGlow, HexText(kGold), 0, -shaftHalf, 0, 0, g, g, g});
    }
    if (level >= 17) {
        // A crown of spikes around the head's base, one more per level.
        const int spikes = level - 15; // 2 to 5
        for (int i = 0; i < spikes; ++i) {
            const double a = -60.0 + 120.0 * i / (spikes - 1);
            const double rad = a * 3.14159265358979323846 / 180.0;
            p.push_back({"spike" + std::to_string(i + 1), "Cone", kGlow, HexText(kGold),
                         std::sin(rad) * (headWidth * 0.55), headY - 0.4 + std::cos(rad) * 0.25, 0, -a, 0.22,
                         0.45, 0.22});
        }
    }
    if (level >= 19) {
        const double w = 0.55 + 0.1 * (level - 19);
        const Rgb pale = Mix(accent, kWhite, 0.55);
        p.push_back({"wingC", "Box", kGlow, HexText(pale), 0.2 + w * 0.42, -0.2 - w * 0.3, 0, -38, w, 0.3, 0.06});
        p.push_back({"wingD", "Box", kGlow, HexText(pale), -0.2 - w * 0.42, -0.2 - w * 0.3, 0, 38, w, 0.3, 0.06});
    }

    look.halo = level >= 13;
    look.haloSize = 4.6 + 0.3 * (level - 13);
    look.haloColor = HexText(accent);
    look.badgeColor = HexText(accent);
    return look;
}

std::string Indent(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

std::string Renderer(const std::string& primitive, const std::string& material, const std::string& color, int in) {
    return Indent(in) + "\"components\": [\n" + Indent(in + 1) + "{ \"type\": \"MeshFilter\", \"primitive\": \"" +
           primitive + "\" },\n" + Indent(in + 1) + "{ \"type\": \"MeshRenderer\", \"color\": \"" + color +
           "\", \"material\": \"" + material + "\", \"receiveShadows\": false }\n" + Indent(in) + "]\n";
}

std::string Write(const Look& look) {
    const std::string name = "Arrow" + std::to_string(look.level);
    std::string s;
    s += "// Board arrow of level " + std::to_string(look.level) + ", written by tools/arrowgen.\n";
    s += "{\n";
    s += " \"name\": \"" + name + "\",\n";
    s += " \"layer\": \"UI\",\n";
    s += " \"components\": [\n";
    s += "  { \"type\": \"ArrowComponent\", \"lbParent\": \"#lbParent\", \"pop\": \"#Pop\", \"badgeColor\": \"" +
         look.badgeColor + "\" },\n";
    s += "  { \"type\": \"BoxCollider\", \"center\": [0, 0, 0], \"size\": [4.2, 4.2, 1.2] }\n";
    s += " ],\n";
    s += " \"children\": [\n";
    s += "  {\n   \"name\": \"Pop\",\n   \"layer\": \"UI\",\n   \"children\": [\n";
    if (look.halo) {
        s += "    {\n     \"name\": \"Halo\",\n     \"layer\": \"UI\",\n";
        s += "     \"transform\": { \"position\": " + Vec(0.55, 0.55, 0.9) + ", \"scale\": " +
             Vec(look.haloSize, look.haloSize, 1) + " },\n";
        s += Renderer("Quad", "@UI/Board/ArrowHalo", look.haloColor, 5);
        s += "    },\n";
    }
    s += "    {\n     \"name\": \"Model\",\n     \"layer\": \"UI\",\n";
    s += "     \"transform\": { \"rotation\": [0, 0, -40], \"scale\": " +
         Vec(look.modelScale, look.modelScale, look.modelScale) + " },\n";
    s += "     \"children\": [\n";
    for (size_t i = 0; i < look.parts.size(); ++i) {
        const Part& part = look.parts[i];
        s += "      {\n       \"name\": \"" + part.name + "\",\n       \"layer\": \"UI\",\n";
        s += "       \"transform\": { \"position\": " + Vec(part.px, part.py, part.pz) +
             ", \"rotation\": " + Vec(0, 0, part.rz) + ", \"scale\": " + Vec(part.sx, part.sy, part.sz) + " },\n";
        s += Renderer(part.primitive, part.material, part.color, 7);
        s += i + 1 < look.parts.size() ? "      },\n" : "      }\n";
    }
    s += "     ]\n    }\n   ]\n  },\n";
    // The level badge stands in the seat's upper-left corner, off the arrow
    // (which points to the upper right).
    s += "  {\n   \"name\": \"lbParent\",\n   \"layer\": \"UI\",\n   \"transform\": { \"position\": " +
         Vec(-1.75, 1.75, -1.5) + " }\n  }\n";
    s += " ]\n}\n";
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: arrowgen FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int level = 1; level <= 20; ++level) {
        const std::string path = folder + "/Arrow" + std::to_string(level) + ".json";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) {
            std::fprintf(stderr, "arrowgen: cannot write %s\n", path.c_str());
            return 1;
        }
        const std::string text = Write(Design(level));
        const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (std::fclose(f) != 0 || !ok) {
            std::fprintf(stderr, "arrowgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
