/*
 * Checks that a transform's world placement stays right after something above it in the hierarchy
 * changes. Each case reads the leaf's world matrix and rotation first so that they are kept,
 * applies one move to an ancestor, and compares the new values with ones worked out from the local
 * placements alone. The comparisons are exact.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "CoreTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::GameObject;
using engine::Transform;

namespace coretest {
namespace {

// The world matrix worked out from the local placements alone, as nothing kept could.
glm::mat4 Afresh(const Transform& t) {
    // Scale applies first, then rotation, then translation; the recursion puts each parent's
    // matrix on the left, up to the root.
    glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()),
                             t.localScale());
    return t.parent() ? Afresh(*t.parent()) * m : m;
}

struct MoveCase {
    const char* name;
    void (*move)(Transform& top, Transform& middle, Transform& other);
};

const MoveCase kMoves[] = {
    {"top_moved",
     [](Transform& top, Transform&, Transform&) {
         // Top has no rotation or scale, so going from (1, 2, 3) to (4, -2, 1) shifts the leaf by
         // exactly (3, -4, -2).
         top.SetLocalPosition({4, -2, 1});
     }},
    {"top_turned",
     [](Transform& top, Transform&, Transform&) {
         top.SetLocalEulerAngles({0, 90, 0});
     }},
    {"top_scaled",
     [](Transform& top, Transform&, Transform&) {
         top.SetLocalScale({2, 2, 2});
     }},
    {"middle_rotated", [](Transform&, Transform& middle,
                          Transform&) { middle.SetLocalRotation(glm::angleAxis(1.f, glm::vec3(1, 0, 0))); }},
    {"middle_placed_in_world",
     [](Transform&, Transform& middle, Transform&) {
         // A world position: under Top at (1, 2, 3) the local one becomes (8, 7, 6).
         middle.SetPosition({9, 9, 9});
     }},
    {"middle_turned_in_world",
     [](Transform&, Transform& middle, Transform&) { middle.SetRotation(glm::angleAxis(2.f, glm::vec3(0, 0, 1))); }},
    {"middle_moved_to_other_parent",
     [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, false); }},
    {"middle_moved_keeping_its_place",
     [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, true); }},
    {"middle_to_the_root", [](Transform&, Transform& middle, Transform&) { middle.SetParent(nullptr, false); }},
};

class TransformKeptWorld : public WorldTest, public testing::WithParamInterface<MoveCase> {};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// The leaf's world placement is read (and kept) first; any move above it must show.
TEST_P(TransformKeptWorld, LeafFollowsEveryMoveAbove) {
    GameObject& top = GameObject::Create("Top");
    GameObject& middle = GameObject::Create("Middle", &top.transform());
    GameObject& leaf = GameObject::Create("Leaf", &middle.transform());
    GameObject& other = GameObject::Create("Other");
    top.transform().SetLocalPosition({1, 2, 3});
    middle.transform().SetLocalEulerAngles({10, 20, 30});
    leaf.transform().SetLocalPosition({0, 1, 0});
    other.transform().SetLocalPosition({-5, 0, 0});
    // Uneven on purpose of the check below: a rotated child under such a parent cannot in general
    // keep its exact world matrix, so the leaf changes even in the case that keeps its place.
    other.transform().SetLocalScale({3, 1, 1});
    const glm::mat4 before = leaf.transform().localToWorldMatrix();
    ASSERT_EQ(before, Afresh(leaf.transform()));
    (void)leaf.transform().rotation();

    GetParam().move(top.transform(), middle.transform(), other.transform());

    const Transform& t = leaf.transform();
    const glm::mat4 expected = Afresh(t);
    // A move that changed nothing would let a stale matrix pass the next check.
    EXPECT_NE(expected, before) << "the move should change where the leaf is";
    EXPECT_EQ(t.localToWorldMatrix(), expected);
    // The fourth column of the matrix holds the translation.
    EXPECT_EQ(t.position(), glm::vec3(expected[3]));
    glm::quat rotation = t.localRotation();
    // Multiplies on the left while climbing, which gives top * middle * leaf.
    for (const Transform* p = t.parent(); p; p = p->parent()) rotation = p->localRotation() * rotation;
    EXPECT_EQ(t.rotation(), rotation);
}

INSTANTIATE_TEST_SUITE_P(Moves, TransformKeptWorld, testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace coretest
