#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// Declares the copy and the type name every component needs for Instantiate and lookups.
#define ENGINE_COMPONENT(Type)                                                                          \
public:                                                                                                 \
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Type>(*this); } \
    std::string_view TypeName() const override { return #Type; }                                        \
    static constexpr std::string_view StaticTypeName() { return #Type; }                                \
    size_t ObjectSize() const override { return sizeof(Type); }

// A part of a game object. Components are copyable: Instantiate clones them and then
// lets each one remap the handles it holds (VisitRefs) into the copied tree.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool HasGameObject() const { return gameObject_ != nullptr; }

    virtual std::unique_ptr<Component> Clone() const = 0;
    // sizeof the most derived type (checks that look for handles a VisitRefs missed).
    virtual size_t ObjectSize() const = 0;
    // List every Ref field once here so copies of a template point into the copy.
    virtual void VisitRefs(RefRemapper&) {}

    // Lifecycle hooks that plain components need too (see Behaviour for the rest).
    virtual bool IsBehaviour() const { return false; }

    template <class T>
    T* GetComponent() const;

private:
    GameObject* gameObject_ = nullptr;
    friend class GameObject;
};

}  // namespace engine
