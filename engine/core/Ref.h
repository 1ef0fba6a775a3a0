#pragma once
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class RefBase;

// Sees handles copied, ended and remapped while it watches (checks that every handle of
// a copied tree is remapped). Only in builds that check handles.
class RefWatcher {
public:
    virtual ~RefWatcher() = default;
    virtual void Copied(const RefBase& ref) = 0;
    virtual void Ended(const RefBase& ref) = 0;
    virtual void Visited(const RefBase& ref) = 0;
};

// Untyped part of a handle; the Instantiate remapper rewrites it in place.
class RefBase {
public:
    RefBase() = default;
#ifdef LASTSIP_CHECKED_REFS
    RefBase(const RefBase& other) : slot_(other.slot_), generation_(other.generation_) {
        if (watcher_) watcher_->Copied(*this);
    }
    RefBase& operator=(const RefBase&) = default;
    ~RefBase() {
        if (watcher_) watcher_->Ended(*this);
    }
    // One watcher at a time; null stops watching.
    static void Watch(RefWatcher* watcher) { watcher_ = watcher; }
#endif
    Object* GetObject() const { return ObjectDB::Get(slot_, generation_); }
    void Reset() { slot_ = generation_ = 0; }
    // The same handle, whether or not its target still lives.
    bool SameHandle(const RefBase& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }

protected:
    void Assign(const Object* o) {
        slot_ = o ? o->Slot() : 0;
        generation_ = o ? o->Generation() : 0;
    }
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;

    // Stops the program naming the handle's type: dereferencing an empty handle is a bug
    // to be found where it happens, not as a crash somewhere after.
    [[noreturn]] static void FailEmpty(const std::type_info& type);

#ifdef LASTSIP_CHECKED_REFS
    static inline RefWatcher* watcher_ = nullptr;
#endif

    friend class RefRemapper;
    template <class U>
    friend class Ref;
};

// A handle to an object that may die. It reads as empty once the target is destroyed
// (at the end of the frame in which Destroy was called), never as a dangling pointer.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    Ref(T& target) { Assign(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Assign(static_cast<T*>(other.Get()));
    }

    T* Get() const {
        Object* o = GetObject();
        if constexpr (std::is_same_v<T, Object>) {
            return o;
        } else {
            return o ? static_cast<T*>(o) : nullptr;
        }
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // Checked downcast: empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    T* Checked() const {
        T* target = Get();
#ifdef LASTSIP_CHECKED_REFS
        if (!target) FailEmpty(typeid(T));
#endif
        return target;
    }
};

// Rewrites handles that point inside a copied tree so that they point into the copy.
class RefRemapper {
public:
    virtual ~RefRemapper() = default;
    void Visit(RefBase& ref) {
#ifdef LASTSIP_CHECKED_REFS
        if (RefBase::watcher_) RefBase::watcher_->Visited(ref);
#endif
        if (Object* mapped = Map(ref.GetObject())) ref.Assign(mapped);
    }
    template <class T>
    void Visit(std::vector<Ref<T>>& refs) {
        for (auto& r : refs) Visit(r);
    }

protected:
    virtual Object* Map(Object* original) = 0;
};

}  // namespace engine
