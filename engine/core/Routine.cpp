/*
 * Advances a coroutine to its next suspension, unless the operation it awaits is still unfinished.
 */
#include "engine/core/Routine.h"

namespace engine {

bool Routine::Resume() {
    if (Done()) return false;
    auto& p = handle_.promise();
    if (p.awaiting && !p.awaiting->isDone()) return true;
    // Cleared before resuming, because the body may await a new operation during the call.
    p.awaiting.reset();
    handle_.resume();
    return !handle_.done();
}

}  // namespace engine
