/*
 * Places objects in a tree and keeps each one's world matrix and rotation until something moves.
 * Setters change local values and call Moved, which marks the subtree stale; world getters go
 * through KeepWorld, which refreshes the ancestors first. Both rely on one rule: a stale transform
 * has only stale descendants. Transforms that follow layout keep no placement, and neither does
 * anything below them. SetParent moves ownership of the object between child lists and scenes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Folds an angle into [0, 360). fmod keeps the sign of its input, so -90 stays -90 and becomes 270
// only once 360 is added.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    // Values like 359.99997 come from rounding; read them as 0.
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}

}  // namespace

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() {
    // Children go before the rest of the object's state.
    children_.clear();
}

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // Z first, then X, then Y
}

// Reads the angles out of the matrix of Y * X * Z, where row 1, column 2 holds -sin(x). The clamp
// keeps rounding from handing asin a value just beyond 1, which would give NaN.
glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto R = [&](int row, int col) { return m[col][row]; };
    const float sx = std::clamp(-R(1, 2), -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // Near x = 90 or -90 degrees, Y and Z turn about the same axis and only their combination
        // can be read. Z is set to 0 and Y takes it all: x = 90, y = 50, z = 20 reads back as 90,
        // 30, 0.
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0.f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    localRotation_ = EulerToQuat(d);
    Moved();
}

void Transform::Moved() {
    // Stale here already means stale below, so the walk stops; repeated moves without a read in
    // between cost one check.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (const auto& c : children_) c->transform().Moved();
}

bool Transform::KeepWorld() const {
    if (!worldDirty_) return true;
    // worldDirty_ stays true on this path, so Moved's early return still holds for the subtree,
    // and a child asking its parent gets false too.
    if (FollowsLayout()) return false;
    // The same products, in the same order, as working it out afresh: identical bits.
    if (parent_) {
        if (!parent_->KeepWorld()) return false;
        worldMatrix_ = parent_->worldMatrix_ * LocalMatrix();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        worldMatrix_ = LocalMatrix();
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
    return true;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_ + LayoutOffset()) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (KeepWorld()) return worldMatrix_;
    return parent_ ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::position() const {
    const glm::vec3 local = localPosition_ + LayoutOffset();
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(local, 1.f)) : local;
}

void Transform::SetPosition(const glm::vec3& p) {
    const glm::vec3 local = parent_ ? glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.f)) : p;
    localPosition_ = local - LayoutOffset();
    Moved();
}

glm::quat Transform::rotation() const {
    if (KeepWorld()) return worldRotation_;
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Moved();
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

// Multiplies the scales axis by axis and leaves rotation out: 2 above 3 gives 6 on that axis
// whatever the turn between them.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Transform& Transform::GetChild(size_t index) const { return children_.at(index)->transform(); }

// Walks down one name per round. The first child of that name is taken with no going back, so with
// two children called 'a', 'a/b' searches only the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& c : cur->children_)
            if (c->name() == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == &gameObject()) return static_cast<int>(i);
        return -1;
    }
    Scene* s = gameObject().scene();
    return s ? s->IndexOfRoot(&gameObject()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* s = gameObject().scene()) s->MoveRoot(&gameObject(), index);
        return;
    }
    GameObject::HierarchyChanged();
    auto& v = parent_->children_;
    const int from = GetSiblingIndex();
    if (from < 0) return;
    std::unique_ptr<GameObject> me = std::move(v[from]);
    v.erase(v.begin() + from);
    // The clamp comes after the erase, so index is the final place in the list: with four siblings
    // three are left here, and 1 << 30 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, std::move(me));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject& self = gameObject();
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Errorf("SetParent: '{}' cannot become a child of its own descendant '{}'", self.name(),
                    newParent->gameObject().name());
        return;
    }
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();

    GameObject::HierarchyChanged();
    // Take ownership away from wherever the object lives now.
    std::unique_ptr<GameObject> owned;
    Scene* scene = self.scene();
    if (parent_) {
        auto& v = parent_->children_;
        auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.get() == &self; });
        owned = std::move(*it);
        v.erase(it);
    } else if (scene) {
        owned = scene->TakeRoot(&self);
    }
    if (!owned) {
        Log::Errorf("SetParent: '{}' belongs to no scene and no parent (a template?); instantiate it first",
                    self.name());
        return;
    }

    parent_ = newParent;
    // The reads above may have left a current placement worked out under the old parent; it is
    // dropped before anything asks for the new one.
    Moved();
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
        self.SetSceneRecursive(newParent->gameObject().scene());
    } else {
        Scene* target = scene ? scene : World::Current().scenes().activeScene();
        target->AddRoot(std::move(owned));
        self.SetSceneRecursive(target);
    }

    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3
        // locally. An axis where the parent is 0 takes the world value, avoiding a division by
        // zero.
        localScale_ =
            glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        Moved();
    }
    Lifecycle::Refresh(self);
}

}  // namespace engine
