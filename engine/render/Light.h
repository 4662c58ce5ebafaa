#pragma once
// The directional light: it shines along its node's forward direction with
// its colour times its intensity. The scene has one: the first enabled Light
// lights every lit material (a second one is ignored). Without a light, lit
// materials get the ambient colour only (RenderSettings).
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

enum class LightType { Directional };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color(1.0f, 0.96f, 0.88f, 1.0f);
    float intensity = 1.0f;

    // The direction the light travels (world space, unit).
    Vector3 direction() const;
    // The light used for rendering: the first enabled one, or nullptr.
    static Light* main();

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Light*>& live();
};
