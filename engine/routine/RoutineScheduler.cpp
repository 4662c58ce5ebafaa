#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Time.h"


namespace {
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool Ready(Routine::promise_type& p) {
    if (Time::frameCount <= p.frame) return false;
    switch (p.wait) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::Frame:
        return true;
    case Routine::WaitKind::Seconds:
        return Time::timeAsDouble >= p.until;
    case Routine::WaitKind::Realtime:
        return Time::realtimeSinceStartupAsDouble >= p.until;
    case Routine::WaitKind::Until:
        return !p.predicate || p.predicate();
    case Routine::WaitKind::While:
        return !p.predicate || !p.predicate();
    }
    return true;
}
} // namespace

// Resumes the innermost routine of the chain; finished children hand control
// back to their parents in the same step. Returns true when the root ended.
bool RoutineScheduler::Step(Entry& e) {
    Routine::Handle leaf = Leaf(e.root);
    Routine::promise_type& p = leaf.promise();
    p.carry = p.wait == Routine::WaitKind::Seconds;
    p.carryFrom = p.until;
    e.running = true;
    leaf.resume();
    while (!e.stopped && leaf.done()) {
        Routine::Handle parent = leaf.promise().parent;
        if (!parent) break;
        parent.promise().child = {};
        leaf.destroy();
        leaf = parent;
        leaf.resume();
    }
    e.running = false;
    return e.root.done();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string_view name) {
    if (!routine.valid()) return {};
    if (entries_.capacity() == 0) {
        // Room for a busy battle's routines, so the lists do not grow mid-game.
        for (auto* list : {&entries_, &added_, &spare_}) list->reserve(256);
    }
    if (spare_.empty()) {
        // Entries are made a batch at a time with room for a routine's name,
        // so a new peak of running routines allocates rarely.
        for (int i = 0; i < 32; ++i) {
            spare_.push_back(std::make_unique<Entry>());
            spare_.back()->name.reserve(31);
        }
    }
    std::unique_ptr<Entry> owned = std::move(spare_.back());
    spare_.pop_back();
    Entry* e = owned.get();
    e->id = nextId_++;
    e->owner = owner;
    e->name.assign(name);
    e->root = routine.Release();
    e->stopped = false;
    e->running = false;
    RoutineHandle handle{e->id};
    added_.push_back(std::move(owned));
    // Run to the first wait now. Entries live behind pointers, so routines
    // started or stopped meanwhile cannot move this one.
    if (Step(*e)) e->stopped = true;
    if (!resuming_) {
        for (auto& x : added_) entries_.push_back(std::move(x));
        added_.clear();
        Compact();
    }
    return handle;
}

void RoutineScheduler::Stop(Component* owner, RoutineHandle handle) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e->id == handle.id && e->owner == owner) e->stopped = true;
    if (!resuming_) Compact();
}

void RoutineScheduler::Stop(Component* owner, std::string_view name) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e->owner == owner && e->name == name) e->stopped = true;
    if (!resuming_) Compact();
}

void RoutineScheduler::StopAll(Component* owner) {
    // Every component being torn down asks, most of them running nothing:
    // the lists are swept only when something was stopped.
    bool stopped = false;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e->owner == owner && !e->stopped) e->stopped = stopped = true;
    if (stopped && !resuming_) Compact();
}

void RoutineScheduler::Compact() {
    for (auto* list : {&entries_, &added_}) {
        size_t kept = 0;
        for (size_t i = 0; i < list->size(); ++i) {
            std::unique_ptr<Entry>& e = (*list)[i];
            if (e->stopped && !e->running) {
                e->root.destroy();
                e->root = {};
                e->owner = nullptr;
                spare_.push_back(std::move(e));
            } else {
                if (kept != i) (*list)[kept] = std::move(e);
                ++kept;
            }
        }
        list->resize(kept);
    }
}

void RoutineScheduler::ResumeAll() {
    resuming_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->stopped) continue;
        if (!Ready(Leaf(e->root).promise())) continue;
        if (Step(*e)) e->stopped = true;
    }
    resuming_ = false;
    for (auto& x : added_) entries_.push_back(std::move(x));
    added_.clear();
    Compact();
}

size_t RoutineScheduler::Count() {
    size_t n = 0;
    for (auto* list : {&entries_, &added_})
        for (const auto& e : *list)
            if (!e->stopped) ++n;
    return n;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    for (auto* list : {&entries_, &added_})
        for (const auto& e : *list)
            if (e->id == handle.id && !e->stopped) return true;
    return false;
}

void RoutineScheduler::Reset() {
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) e->root.destroy();
        list->clear();
    }
    spare_.clear();
    resuming_ = false;
}
