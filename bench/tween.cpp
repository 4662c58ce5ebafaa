// The per-frame cost of the tweening library and of animators, at the sizes
// the battle reaches: N endless yoyo tweens (moves, rotations, paths) moved
// on one frame at a time, and N animated models whose clip keys two child
// transforms and fires an event per pass. Also the cost of making and
// finishing a tween on a warm pool, and a check (counter) that the pool
// stops growing.
#include "engine/tween/Tween.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void TweenFrames(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform* t = Node::Create("Box" + std::to_string(i))->transform;
        switch (i % 3) {
        case 0:
            Tween::LocalMove(t, Vector3(1, 2, 3), 1.5f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            Tween::LocalRotate(t, Vector3(0, 0, 360), 3, RotateMode::FastBeyond360).SetLoops(-1);
            break;
        default:
            Tween::LocalPath(t, {Vector3(1, 1, 0), Vector3(2, -1, 0), Vector3(3, 0, 0)}, 4)
                .SetEase(Ease::InOutQuad)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
    for (auto _ : state)
        TweenManager::Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(TweenFrames)->Arg(100)->Arg(1000);

void TweenMakeAndFinish(benchmark::State& state) {
    Engine::Reset();
    Transform* t = Node::Create("Box")->transform;
    int completes = 0;
    size_t before = TweenManager::PoolSize();
    for (auto _ : state) {
        Tween::LocalMove(t, Vector3(1, 0, 0), 0.01f).OnComplete([&completes] { completes++; });
        TweenManager::Update(0.02f, 0.02f);
    }
    benchmark::DoNotOptimize(completes);
    // Slots added while running: a warm pool reuses one slot over and over.
    state.counters["poolGrowth"] = static_cast<double>(TweenManager::PoolSize() - before);
    Engine::Reset();
}
BENCHMARK(TweenMakeAndFinish);

class CountingReceiver : public Component, public IAnimationEventReceiver {
public:
    int count = 0;
    void OnAnimationEvent(const std::string&) override { count++; }
};

void AnimatorFrames(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    auto walk = AnimationClip::Create("Walk");
    walk->SetLoop(true)
        .SetLength(0.8f)
        .SetCurve("Body", "localPosition.y", AnimationCurve({{0, 0}, {0.4f, 0.2f}, {0.8f, 0}}))
        .SetCurve("Body/Head", "localEulerAngles.z", AnimationCurve({{0, -5}, {0.4f, 5}, {0.8f, -5}}))
        .AddEvent(0.4f, "Step");
    std::vector<Animator*> animators;
    for (int i = 0; i < n; ++i) {
        Node* model = Node::Create("Model");
        Node* body = Node::Create("Body", model->transform);
        Node::Create("Head", body->transform);
        model->AddComponent<CountingReceiver>();
        Animator* a = model->AddComponent<Animator>();
        a->AddState("Idle");
        a->AddState("Walk", walk).When("AnimatorState", 1);
        a->SetInteger("AnimatorState", 1);
        animators.push_back(a);
    }
    for (auto _ : state)
        for (Animator* a : animators)
            a->Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(AnimatorFrames)->Arg(100)->Arg(1000);

} // namespace
