#pragma once
#include <string_view>
#include <vector>

#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

// Delayed and repeating calls of a behaviour's operations by name, on the scaled clock.
class Invoker {
public:
    Invoker() { pending_.reserve(128); }
    void Add(Behaviour& target, const MethodTable::Method& method, double due, float period, bool repeating);
    void Cancel(const Behaviour& target);
    void Cancel(const Behaviour& target, std::string_view name);
    bool IsInvoking(const Behaviour& target, std::string_view name) const;
    size_t PendingCount() const { return pending_.size(); }
    // Fires everything due at `now`.
    void Run(double now);

private:
    struct Invocation {
        Ref<Behaviour> target;
        const MethodTable::Method* method;
        double due;
        float period;
        bool repeating;
        bool cancelled;
    };
    std::vector<Invocation> pending_;
};

}  // namespace engine
