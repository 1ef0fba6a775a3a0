#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// Resumes started routines once per frame; a routine dies with its behaviour.
class RoutineScheduler {
public:
    RoutineScheduler() { entries_.reserve(32); }
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineHandle h) const;
    size_t Count() const { return entries_.size(); }
    void Run();
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Behaviour> owner;
        Routine routine;
        uint64_t id = 0;
        bool stopped = false;
    };
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
