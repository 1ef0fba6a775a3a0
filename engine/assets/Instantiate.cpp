/*
 * Deep-copies an object tree in two passes: CloneTree makes the new objects, then Pair maps each
 * original to its counterpart and VisitRefs takes the copy's components through that map.
 * Instantiate adds the name, the placement and the adoption on top of CopyTree.
 */
#include "engine/assets/Instantiate.h"

#include <unordered_map>

namespace engine {
namespace {

class TreeRemapper : public RefRemapper {
public:
    std::unordered_map<const Object*, Object*> map;

protected:
    Object* Map(Object* original) override {
        // Null marks a target outside the copied tree.
        auto it = map.find(original);
        return it == map.end() ? nullptr : it->second;
    }
};

// Matches by index, so the clone must keep the order of components and children.
void Pair(const GameObject& a, GameObject& b, TreeRemapper& r) {
    r.map[&a] = &b;
    for (size_t i = 0; i < a.components().size() && i < b.components().size(); ++i)
        r.map[a.components()[i].get()] = b.components()[i].get();
    for (size_t i = 0; i < a.transform().childCount(); ++i)
        Pair(a.transform().GetChild(i).gameObject(), b.transform().GetChild(i).gameObject(), r);
}

}  // namespace

namespace {
size_t g_copies = 0;
}  // namespace

size_t CopiesMade() { return g_copies; }

std::unique_ptr<GameObject> CopyTree(const GameObject& original) {
    ++g_copies;
    std::unique_ptr<GameObject> copy = original.CloneTree();
    TreeRemapper remap;
    Pair(original, *copy, remap);
    // Waits until the whole tree is paired, since a handle may point further down it.
    ForEachInTree(*copy, [&](GameObject& g) {
        for (const auto& c : g.components()) c->VisitRefs(remap);
    });
    return copy;
}

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    std::unique_ptr<GameObject> copy = CopyTree(original);
    copy->SetName(original.name() + "(Clone)");
    // Placement: world placement of the original, or its local placement under parent.
    if (worldPositionStays && original.scene()) {
        // World values are set as local ones before Adopt attaches the parent.
        copy->transform().SetLocalPosition(original.transform().position());
        copy->transform().SetLocalRotation(original.transform().rotation());
    }
    return GameObject::Adopt(std::move(copy), parent, worldPositionStays);
}

}  // namespace engine
