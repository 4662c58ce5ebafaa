/*
 * Turns one running time into the look of a burst. Awake sorts the template's renderers into
 * pieces, Play rewinds the time and Update advances it until the burst is Done. Each of them ends
 * in Apply, which works out every piece from the time alone, so nothing builds up between frames
 * and a pooled burst can start again at any point.
 */
#include "game/merge/BoardBurst.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"

REGISTER_COMPONENT(BoardBurst, lifetime, sparkSpeed, ringSize, flashSize);

void BoardBurst::Awake() {
    BaseMonBehaviour::Awake();
    // The parts are the template's: "Flash", "Ring" and any number of sparks,
    // spread evenly around the circle in the order they come.
    std::vector<MeshRenderer*> found = GetComponentsInChildren<MeshRenderer>(true);
    std::vector<MeshRenderer*> sparkRenderers;
    for (MeshRenderer* r : found) {
        if (r->node->name == "Flash")
            flash.renderer = r;
        else if (r->node->name == "Ring")
            ring.renderer = r;
        else
            sparkRenderers.push_back(r);
    }
    for (size_t i = 0; i < sparkRenderers.size(); ++i) {
        // The half step centres each spark in its slice of the circle: four sparks leave at 45,
        // 135, 225 and 315 degrees.
        const float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(sparkRenderers.size()) * 2.0f * Mathf::PI;
        sparks.push_back({sparkRenderers[i], Vector3(Mathf::Cos(a), Mathf::Sin(a), 0.0f)});
    }
    Apply();
}

void BoardBurst::Play(Color tint_, float size_) {
    tint = tint_;
    size = size_;
    t = 0.0f;
    Apply();
}

void BoardBurst::Update() {
    if (Done()) return;
    t += Time::deltaTime;
    Apply();
}

void BoardBurst::Apply() {
    // A lifetime of zero or less counts as finished, which avoids the division and hides every
    // piece.
    const float k = Mathf::Clamp01(lifetime > 0.0f ? t / lifetime : 1.0f);
    const bool on = k < 1.0f;
    auto place = [&](Piece& piece, Vector3 at, float scale, Color color) {
        MeshRenderer* r = piece.renderer.get();
        if (!r) return;
        if (r->node->activeSelf() != on) r->node->SetActive(on);
        r->transform->localPosition = at;
        r->transform->localScale = Vector3(scale, scale, 1.0f);
        r->color = color;
    };
    // The flash is over in the first half, the ring widens over the first
    // two thirds, the sparks fly for the whole burst.
    const float f = Mathf::Clamp01(k * 2.0f);
    // At a quarter of the lifetime f is 0.5, so the flash is at 0.7 of its first size with an
    // alpha of 0.475.
    place(flash, Vector3::zero(), flashSize * size * (1.0f - 0.6f * f), Color(1.0f, 1.0f, 0.92f, 0.95f * (1.0f - f)));
    const float g = Mathf::Clamp01(k * 1.5f);
    Color ringColor = Color::Lerp(Color::white(), tint, 0.5f);
    ringColor.a = 0.8f * (1.0f - g);
    place(ring, Vector3(0.0f, 0.0f, 0.1f), ringSize * size * (0.25f + 0.75f * g), ringColor);
    // Halfway through the burst this is already 0.75.
    const float out = 1.0f - (1.0f - k) * (1.0f - k); // fast, then slowing
    for (Piece& spark : sparks) {
        const Color c = Color::Lerp(tint, Color::white(), 0.3f);
        const float r = 1.6f * size * (1.0f - 0.75f * k);
        place(spark, spark.direction * (sparkSpeed * lifetime * out * size), r, c);
        // place leaves the depth scale at 1, so a spark's scale is set again here to shrink evenly
        // on all three axes.
        if (MeshRenderer* m = spark.renderer.get()) m->transform->localScale = Vector3(r, r, r);
    }
}

void BoardBurst::RecycleNode() {
    // Far past the lifetime, so Apply hides every piece and Done holds until the next Play.
    t = 1e9f;
    Apply();
}
