#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Placement of a game object and owner of its children. Euler angles are degrees,
// applied Z, then X, then Y, and read back in [0, 360).
class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform() = default;
    // A copy takes the placement only; Instantiate copies children itself.
    Transform(const Transform& other);
    ~Transform() override;

    // Local placement.
    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Moved();
    }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        Moved();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Moved();
    }

    // World placement.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 LocalMatrix() const;

    // Hierarchy. worldPositionStays keeps the world placement across the move.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform& GetChild(size_t index) const;
    // Child by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

protected:
    // Where the local origin sits in the parent's space before localPosition is added. A
    // RectTransform places its pivot there by anchor layout; a plain transform adds nothing.
    virtual glm::vec3 LayoutOffset() const { return glm::vec3(0.f); }
    // True when LayoutOffset follows state outside this transform's setters (anchors,
    // parent rectangles, the canvas size): such a transform and everything below it
    // work out their world placement afresh at each call.
    virtual bool FollowsLayout() const { return false; }

private:
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;

    // The world placement, kept until this or an ancestor moves: most of the 3D scene
    // stands still, and its matrices were asked for over and over each frame. Dirty
    // here means dirty in the whole subtree.
    mutable glm::mat4 worldMatrix_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable bool worldDirty_ = true;
    // Marks this subtree's kept placement stale.
    void Moved();
    // Brings the kept placement up to date; false where layout rules it out.
    bool KeepWorld() const;

    friend class GameObject;
    friend class SceneManager;
};

}  // namespace engine
