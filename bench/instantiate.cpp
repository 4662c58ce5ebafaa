// Copying templates, as the pools do when they fill up: a monster-sized tree
// (1 root, 12 nodes, a component with references into the tree on each) is
// instantiated into the scene and destroyed again, one frame each. Also the first load of a
// template from JSON text, which the start-up pays once per template.
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class BenchPart : public Component {
public:
    float speed = 1;
    int hp = 10;
    std::string label = "part";
    Vector3 offset{1, 2, 3};
    Ref<Node> target;
    Ref<BenchPart> next;
    std::vector<Ref<Node>> points;
};

// Root with 3 children of 3 grandchildren each: 13 nodes.
std::unique_ptr<Node> MakeTemplate() {
    auto root = Node::CreateDetached("Monster");
    std::vector<Node*> all{root.get()};
    for (int i = 0; i < 3; ++i) {
        auto child = Node::CreateDetached("Part" + std::to_string(i));
        Node* c = Node::Adopt(std::move(child), root->transform);
        all.push_back(c);
        for (int k = 0; k < 3; ++k) {
            auto g = Node::CreateDetached("Bit" + std::to_string(k));
            all.push_back(Node::Adopt(std::move(g), c->transform));
        }
    }
    std::vector<BenchPart*> parts;
    for (Node* n : all)
        parts.push_back(n->AddComponent<BenchPart>());
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i]->target = all[(i + 1) % all.size()];
        parts[i]->next = parts[(i + 2) % parts.size()];
        parts[i]->points = {all[0], all[i]};
    }
    return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    Engine::Reset();
    auto original = MakeTemplate();
    for (auto _ : state) {
        Node* copy = Instantiate(original.get());
        benchmark::DoNotOptimize(copy);
        Object::DestroyImmediate(copy);
        // A frame (nearly empty) so the engine's pending-start list is
        // drained as in play; without frames it grows and Disable slows down.
        Engine::Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_InstantiateTemplate);

void BM_LoadTemplateFromJson(benchmark::State& state) {
    Engine::Reset();
    auto dir = std::filesystem::temp_directory_path() / ("bulwark-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Prefabs");
    std::string part = R"({ "type": "BenchPart", "speed": 2, "hp": 5, "label": "x", "offset": [1, 2, 3],
                           "target": "#", "next": "#:BenchPart", "points": ["#", "#"] })";
    std::string json = R"({ "name": "Monster", "components": [)" + part + R"(], "children": [)";
    for (int i = 0; i < 12; ++i)
        json += (i ? "," : "") + std::string(R"({ "name": "P)") + std::to_string(i) +
                R"(", "components": [)" + part + "] }";
    json += "] }";
    std::ofstream(dir / "Prefabs/Monster.json") << json;
    Resources::SetRoot(dir.generic_string());
    for (auto _ : state) {
        Resources::UnloadAll();
        benchmark::DoNotOptimize(Resources::Load<Node>("Prefabs/Monster"));
    }
    state.SetItemsProcessed(state.iterations());
    Resources::UnloadAll();
    std::filesystem::remove_all(dir);
    Engine::Reset();
}
BENCHMARK(BM_LoadTemplateFromJson);

} // namespace

REGISTER_COMPONENT(BenchPart, speed, hp, label, offset, target, next, points);
