#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Base of everything a Ref can point at: game objects, components and assets.
// Each live object holds a slot in the ObjectDB; the slot's generation changes when the
// object dies, so stale handles read as empty even if the slot is reused.
class Object {
public:
    Object();
    // A copy is a new object with a slot of its own (Instantiate relies on this).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }

    // Set by Destroy; the object stays readable until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }
    void MarkDestroyRequested() { destroyRequested_ = true; }

    virtual std::string_view TypeName() const { return "Object"; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool destroyRequested_ = false;
};

// The slot table behind Ref. Process-wide: objects and handles may outlive a World.
class ObjectDB {
public:
    static void Register(Object* object, uint32_t& slot, uint32_t& generation);
    static void Unregister(uint32_t slot);
    // Inline: every handle read comes here, many times a frame.
    static Object* Get(uint32_t slot, uint32_t generation) {
        if (slot == 0 || slot >= size_) return nullptr;
        const Entry& e = entries_[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    static size_t LiveCount();

    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    // Calls fn for every live object (including templates and inactive objects).
    template <class Fn>
    static void ForEach(Fn&& fn) {
        for (size_t i = 1; i < Capacity(); ++i) {
            if (Object* o = At(i)) fn(*o);
        }
    }

private:
    static size_t Capacity();
    static Object* At(size_t slot);
    // The table's entries as Get reads them, kept in step by Register.
    static inline const Entry* entries_ = nullptr;
    static inline size_t size_ = 0;
};

}  // namespace engine
