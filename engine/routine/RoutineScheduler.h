#pragma once
// Runs the routines of every component, once per frame, after the Updates.
// Internal to the engine: components use Component::StartRoutine and friends.
#include "engine/routine/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Component;

class RoutineScheduler {
public:
    static RoutineHandle Start(Component* owner, Routine routine, std::string_view name);
    static void Stop(Component* owner, RoutineHandle handle);
    static void Stop(Component* owner, std::string_view name);
    static void StopAll(Component* owner);
    // Resumes every routine whose wait is over (the frame's routine phase).
    static void ResumeAll();
    static size_t Count();
    static bool IsRunning(RoutineHandle handle);
    static void Reset();

private:
    struct Entry {
        uint64_t id;
        Component* owner;
        std::string name;
        Routine::Handle root;
        bool stopped = false;
        bool running = false;
    };
    static bool Step(Entry& e);
    static void Compact();
    static inline std::vector<std::unique_ptr<Entry>> entries_;
    static inline std::vector<std::unique_ptr<Entry>> added_;
    // Ended entries, kept for the next routines (their names keep their room).
    static inline std::vector<std::unique_ptr<Entry>> spare_;
    static inline bool resuming_ = false;
    static inline uint64_t nextId_ = 1;
};
