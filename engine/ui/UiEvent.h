#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// A control's event: a list of listeners called in the order they were added.
// Three kinds of listener: a plain callback; a callback bound to a target through a Ref
// (skipped once the target is destroyed, remapped into the copy by Instantiate); and a
// call of an operation by name on a behaviour, the way content wires template controls.
// Copies keep every listener. Listeners added while the event runs wait for the next
// Invoke; listeners removed while it runs are not called. Each is called where it is kept
// (nothing is copied to call it), so a click allocates nothing.
template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : nextId_(other.nextId_) {
        for (const auto& l : other.listeners_)
            if (!l.removed) listeners_.push_back(l);
    }
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            listeners_.clear();
            for (const auto& l : other.listeners_)
                if (!l.removed) listeners_.push_back(l);
            nextId_ = other.nextId_;
        }
        return *this;
    }

    // Each Add returns an id for RemoveListener.
    int AddListener(Callback callback) {
        Listener l;
        l.plain = std::move(callback);
        return Add(std::move(l));
    }
    template <class T>
    int AddListener(Ref<T> target, std::function<void(T&, Args...)> callback) {
        Listener l;
        l.target = Ref<Object>(target.Get());
        l.bound = [cb = std::move(callback)](Object& o, Args... a) { cb(static_cast<T&>(o), a...); };
        return Add(std::move(l));
    }
    // Calls `method` on `target` by name (Behaviour::CallMethod), with a text when given.
    int AddCall(Ref<Behaviour> target, std::string method, std::optional<std::string> text = std::nullopt) {
        Listener l;
        l.target = Ref<Object>(target.Get());
        l.method = std::move(method);
        l.text = std::move(text);
        l.isCall = true;
        return Add(std::move(l));
    }
    void RemoveListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.removed = true;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            // Called where it is: a listener may add listeners, which a deque takes without
            // moving the others, and none is erased while the event runs.
            Listener& l = listeners_[i];
            if (l.removed) continue;
            if (l.isCall) {
                auto* b = static_cast<Behaviour*>(l.target.Get());
                if (!b) continue;
                if (l.text)
                    b->CallMethod(l.method, *l.text);
                else
                    b->CallMethod(l.method);
            } else if (l.bound) {
                Object* o = l.target.Get();
                if (!o) continue;
                l.bound(*o, args...);
            } else if (l.plain) {
                l.plain(args...);
            }
        }
        --depth_;
        Compact();
    }

    // Each by-name call: fn(target or null once it is gone, method, whether a text goes with it).
    template <class Fn>
    void ForEachCall(Fn&& fn) const {
        for (const auto& l : listeners_)
            if (l.isCall && !l.removed) fn(static_cast<Behaviour*>(l.target.Get()), l.method, l.text.has_value());
    }

    // For the owning component's VisitRefs.
    void VisitRefs(RefRemapper& r) {
        for (auto& l : listeners_) r.Visit(l.target);
    }

private:
    struct Listener {
        int id = 0;
        Callback plain;
        Ref<Object> target;
        std::function<void(Object&, Args...)> bound;
        std::string method;
        std::optional<std::string> text;
        bool isCall = false;
        bool removed = false;
    };

    int Add(Listener l) {
        l.id = nextId_++;
        listeners_.push_back(std::move(l));
        return listeners_.back().id;
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    }

    std::deque<Listener> listeners_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
