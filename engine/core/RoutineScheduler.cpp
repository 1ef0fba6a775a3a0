/*
 * Holds started routines and resumes each once per Run, dropping those that finished, were stopped
 * or lost their owner. Stopping only sets a flag; Run erases flagged entries after its loop, so
 * indices hold while routines execute.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    // A routine that ends in its first step still gets a non-zero id, but is not stored, so
    // IsRunning is false for it.
    const uint64_t id = nextId_++;
    // Like any routine start, the body runs at once up to its first wait.
    if (!routine.Resume()) return RoutineHandle{id};
    entries_.push_back(Entry{Ref<Behaviour>(owner), std::move(routine), id, false});
    return RoutineHandle{id};
}

// Safe to reach from a routine being resumed: its frame is not destroyed here, it runs on to its
// next suspension and is erased afterwards.
void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& e : entries_)
        if (e.owner.Get() == &owner) e.stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == h.id && !e.stopped; });
}

void RoutineScheduler::Run() {
    // The count is fixed up front, so routines started during this pass, which have already run
    // their first step, wait for the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped) continue;
        if (!entries_[i].owner) {
            entries_[i].stopped = true;
            continue;
        }
        // Resuming may start routines (push_back); index access stays valid.
        Routine r = std::move(entries_[i].routine);
        const bool alive = r.Resume();
        entries_[i].routine = std::move(r);
        if (!alive) entries_[i].stopped = true;
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped; }),
                   entries_.end());
}

}  // namespace engine
