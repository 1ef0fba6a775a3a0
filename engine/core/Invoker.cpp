#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {
namespace {
// Clocks are sums of frame steps; a due time reached up to rounding counts as reached.
constexpr double kEpsilon = 1e-7;
}  // namespace

void Invoker::Add(Behaviour& target, const MethodTable::Method& method, double due, float period, bool repeating) {
    pending_.push_back(Invocation{Ref<Behaviour>(target), &method, due, period, repeating, false});
}

void Invoker::Cancel(const Behaviour& target) {
    for (auto& i : pending_)
        if (i.target.Get() == &target) i.cancelled = true;
}

void Invoker::Cancel(const Behaviour& target, std::string_view name) {
    for (auto& i : pending_)
        if (i.target.Get() == &target && i.method->name == name) i.cancelled = true;
}

bool Invoker::IsInvoking(const Behaviour& target, std::string_view name) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Invocation& i) {
        return !i.cancelled && i.target.Get() == &target && i.method->name == name;
    });
}

void Invoker::Run(double now) {
    // Calls may add invocations; those wait for the next frame.
    const size_t count = pending_.size();
    for (size_t k = 0; k < count; ++k) {
        if (pending_[k].cancelled || pending_[k].due > now + kEpsilon) continue;
        Behaviour* target = pending_[k].target.Get();
        if (!target) {
            pending_[k].cancelled = true;
            continue;
        }
        const MethodTable::Method* method = pending_[k].method;
        if (pending_[k].repeating) {
            // A zero period would fire forever inside one frame; once per frame is the limit.
            pending_[k].due += pending_[k].period > 0.f ? pending_[k].period : 0.0;
            if (pending_[k].period <= 0.f) pending_[k].due = now + kEpsilon * 2;
        } else {
            pending_[k].cancelled = true;
        }
        method->call(*target);
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Invocation& i) { return i.cancelled; }),
                   pending_.end());
}

}  // namespace engine
