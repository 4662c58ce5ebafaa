// Pool traffic as the battle makes it: a burst of copies handed out and given
// back, on a plain pool and on the node pool manager. "allocs" counts heap
// allocations per cycle once the pool has grown to the burst; it should read 0.
#include "bench/support/AllocationCounter.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Node.h"
#include "game/pool/BasePoolComponent.h"
#include "game/pool/NodePoolManager.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>


namespace {

std::unique_ptr<Node> MakeTemplate() {
    auto tpl = Node::CreateDetached("Monster");
    Node::Create("Body", tpl->transform);
    return tpl;
}

// Hands out `burst` copies, then gives them all back, per iteration.
void BM_BasePoolGetRecycle(benchmark::State& state) {
    Engine::Reset();
    const int burst = static_cast<int>(state.range(0));
    auto tpl = MakeTemplate();
    Node* field = Node::Create("Field");
    BasePoolComponent* pool = BasePoolComponent::Init(tpl.get(), field->transform, nullptr, burst);
    Engine::Frame(1.0 / 60.0); // the copies are made on the pool's first frame
    std::vector<Node*> out;
    out.reserve(static_cast<size_t>(burst));
    auto cycle = [&] {
        for (int i = 0; i < burst; ++i)
            out.push_back(pool->GetNode());
        for (Node* n : out)
            pool->RecycleNode(n);
        out.clear();
    };
    cycle(); // warm: every container has reached its size
    const size_t before = allocationCount;
    for (auto _ : state) {
        cycle();
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * burst);
    Engine::Reset();
}
BENCHMARK(BM_BasePoolGetRecycle)->Arg(1)->Arg(12)->Arg(50);

// The damage numbers' way: by kind through the manager, given back by the
// copy's own kind.
void BM_NodePoolManagerGetRecycle(benchmark::State& state) {
    Engine::Reset();
    const int burst = static_cast<int>(state.range(0));
    auto tpl = MakeTemplate();
    NodePoolManager* manager = NodePoolManager::Instance();
    manager->AddNodePool(PoolType::TextAnimation, tpl.get(), burst);
    Engine::Frame(1.0 / 60.0);
    std::vector<Node*> out;
    out.reserve(static_cast<size_t>(burst));
    auto cycle = [&] {
        for (int i = 0; i < burst; ++i)
            out.push_back(manager->GetNode(PoolType::TextAnimation));
        for (Node* n : out)
            manager->RecycleNode(n);
        out.clear();
    };
    cycle(); // warm: every container has reached its size
    const size_t before = allocationCount;
    for (auto _ : state) {
        cycle();
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * burst);
    Engine::Reset();
}
BENCHMARK(BM_NodePoolManagerGetRecycle)->Arg(50);

} // namespace
