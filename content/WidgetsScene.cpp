/*
 * Builds a demo scene called Widgets from code: a lit stage with a jointed figure, and a canvas of
 * controls. The registered callback makes the camera and the figure first, because the drag board
 * and the character buttons take references to them, then fills the canvas part by part. Buttons
 * are tied to their receivers by method name, and clips to body parts by object path, so both
 * kinds of strings have to agree with the code that defines them. Two small behaviours report on
 * labels: one counts presses, the other shows the figure's state.
 */
#include "content/WidgetsScene.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "content/OpenStage.h"
#include "content/UiFactory.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/widgets/CharacterAnimationCtrl.h"
#include "game/widgets/CharacterFSMMgr.h"
#include "game/widgets/DragCtrl.h"
#include "game/widgets/DragEventSyn.h"
#include "game/widgets/MyButton.h"
#include "game/widgets/MyScrollView.h"
#include "game/widgets/NewButton.h"
#include "game/widgets/SVController.h"
#include "game/widgets/ToAnimatorCondition.h"

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::GameObject;
using engine::Mesh;
using engine::RectTransform;
using engine::Ref;
using engine::Transform;

namespace content {
namespace {

constexpr glm::vec4 kBoard{0.16f, 0.15f, 0.14f, 0.92f};
constexpr glm::vec4 kItem{0.26f, 0.24f, 0.22f, 1.f};

// Counts what a press button reports and shows it on a label.
class PressCounter : public engine::Behaviour {
    ENGINE_COMPONENT(PressCounter)
public:
    Ref<engine::Text> label;
    bool showsDoubles = true;

    void CountClick() { Bump(clicks_); }
    void CountDouble() { Bump(doubles_); }
    void CountLong() { Bump(longs_); }

    // Writes the zero counts. It waits for Start because PressButton sets label, and BuildButtons
    // showsDoubles, only after the component has been added.
    void Start() override { Show(); }
    const engine::MethodTable& Methods() const override {
        // The names BuildButtons passes to AddCall are these strings. The table is static, so it
        // is built at the first call and shared between counters.
        static const engine::MethodTable table = engine::MethodTable::Of<PressCounter>({
            {"CountClick", &PressCounter::CountClick},
            {"CountDouble", &PressCounter::CountDouble},
            {"CountLong", &PressCounter::CountLong},
        });
        return table;
    }
    // A Ref added to this class needs a visit here as well, or the remapper won't see it.
    void VisitRefs(engine::RefRemapper& r) override { r.Visit(label); }

private:
    void Bump(int& n) {
        ++n;
        Show();
    }
    void Show() {
        if (!label) return;
        label->SetText(showsDoubles ? fmt::format("click {}  ·  double {}  ·  long {}", clicks_, doubles_, longs_)
                                    : fmt::format("click {}  ·  long {}", clicks_, longs_));
    }
    int clicks_ = 0;
    int doubles_ = 0;
    int longs_ = 0;
};

// Starts the figure's state machine and shows what it and the animator are doing.
class CharacterReadout : public engine::Behaviour {
    ENGINE_COMPONENT(CharacterReadout)
public:
    Ref<CharacterAnimationCtrl> character;
    Ref<engine::Text> label;

    void Start() override {
        if (!character) return;
        character->Init();
        character->ToIdle();
    }
    void Update() override {
        CharacterAnimationCtrl* c = character.Get();
        engine::Text* t = label.Get();
        // Skips the frame until the character, the label, the state machine and the animator are
        // all there, so it doesn't matter which component starts first.
        if (!c || !t || !c->currFSMMgr() || !c->mAnimator) return;
        const RoleState state = c->currFSMMgr()->currStateEnum();
        // Reads the integer back from the animator instead of deriving it from state, so the label
        // shows both sides and a disagreement between them can be seen.
        const int reported = c->mAnimator->GetInteger(EnumName(ToAnimatorCondition::CurrState));
        const engine::AnimatorStateInfo shown = c->mAnimator->GetCurrentAnimatorStateInfo(0);
        // Rewritten only on a change: the label would otherwise be re-laid out every frame.
        if (state == lastState_ && reported == lastReported_ && shown.name == lastShown_) return;
        lastState_ = state;
        lastReported_ = reported;
        lastShown_ = shown.name;
        t->SetText(fmt::format("state {}  ·  animator {}  ·  CurrState {}", EnumName(state), shown.name, reported));
    }
    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(character);
        r.Visit(label);
    }

private:
    RoleState lastState_ = RoleState::None;
    int lastReported_ = -1;
    std::string lastShown_;
};

GameObject& Part(Transform& parent, const char* name, std::shared_ptr<Mesh> mesh, glm::vec4 color, glm::vec3 pos) {
    GameObject& g = GameObject::Create(name, &parent);
    g.transform().SetLocalPosition(pos);
    // Without a mesh the object is a bare joint: it draws nothing, but its children turn about its
    // origin. Figure, the arms and the legs are made this way.
    if (mesh) {
        auto& r = g.AddComponent<engine::MeshRenderer>();
        r.SetMesh(std::move(mesh));
        r.SetSharedMaterial(std::make_shared<engine::Material>(color, name));
    }
    return g;
}

using EulerKeys = std::initializer_list<std::pair<const char*, std::initializer_list<AnimationClip::VectorKey>>>;

// Builds a clip of rotation curves, one for each object path. A key is a time and three angles, so
// {0.3f, {-8, -20, 0}} turns the part by -8 about x and -20 about y at 0.3 s. The lists in keys
// live no longer than the calling expression, so they must not be kept.
std::shared_ptr<const AnimationClip> Clip(const char* name, float length, bool loop, EulerKeys keys) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    for (const auto& [path, k] : keys) clip->SetVectorCurve(path, AnimatedProperty::LocalEulerX, k);
    return clip;
}

// The figure's animator: one state per name the machine expects, each entered from any
// state while its boolean is up.
std::shared_ptr<const engine::AnimatorController> FigureController() {
    auto c = std::make_shared<engine::AnimatorController>("Figure");
    using P = ToAnimatorCondition;
    // Parameter names come from the enum, the same source CharacterReadout uses to read CurrState,
    // so the spelling can't drift between the two.
    for (P p : {P::ToIdle, P::ToAttack, P::ToDeath, P::ToHurt, P::ToRun}) c->AddBool(std::string(EnumName(p)));
    // Only a report: no transition below tests it.
    c->AddInt(std::string(EnumName(P::CurrState)));
    // Idle is back at its first keys at 2 s, so the loop has no jump. The paths start below the
    // object holding the animator and must match the names given in BuildFigure.
    const int idle = c->AddState(
        "Idle", Clip("Idle", 2.f, true,
                     {{"Figure/Body", {{0.f, {0, 0, 0}}, {1.f, {3, 0, 0}}, {2.f, {0, 0, 0}}}},
                      {"Figure/Body/LeftArm", {{0.f, {0, 0, 4}}, {1.f, {0, 0, 8}}, {2.f, {0, 0, 4}}}},
                      {"Figure/Body/RightArm", {{0.f, {0, 0, -4}}, {1.f, {0, 0, -8}}, {2.f, {0, 0, -4}}}}}));
    const int attack = c->AddState(
        "Attack",
        Clip("Attack", 0.7f, false,
             {{"Figure/Body", {{0.f, {0, 0, 0}}, {0.3f, {-8, -20, 0}}, {0.5f, {12, 25, 0}}, {0.7f, {0, 0, 0}}}},
              {"Figure/Body/RightArm",
               {{0.f, {0, 0, 0}}, {0.3f, {-160, 0, -10}}, {0.5f, {-60, 0, 10}}, {0.7f, {0, 0, 0}}}}}));
    const int hurt = c->AddState("Hurt", Clip("Hurt", 0.35f, false,
                                              {{"Figure/Body", {{0.f, {0, 0, 0}}, {0.35f, {-18, 0, 0}}}},
                                               {"Figure/Body/Head", {{0.f, {0, 0, 0}}, {0.35f, {-25, 0, 0}}}},
                                               {"Figure/Body/LeftArm", {{0.f, {0, 0, 0}}, {0.35f, {-40, 0, 30}}}},
                                               {"Figure/Body/RightArm", {{0.f, {0, 0, 0}}, {0.35f, {-40, 0, -30}}}}}));
    // Turns Figure itself, whose origin is at the feet, by -85 degrees, so body and legs go down
    // together. It doesn't loop, and its last keys are the fallen pose.
    const int death = c->AddState("Death", Clip("Death", 0.9f, false,
                                                {{"Figure", {{0.f, {0, 0, 0}}, {0.9f, {-85, 0, 0}}}},
                                                 {"Figure/Body/Head", {{0.f, {0, 0, 0}}, {0.9f, {20, 0, 15}}}},
                                                 {"Figure/Body/LeftArm", {{0.f, {0, 0, 0}}, {0.9f, {0, 0, 70}}}},
                                                 {"Figure/Body/RightArm", {{0.f, {0, 0, 0}}, {0.9f, {0, 0, -70}}}}}));
    // Arms and legs swing against each other: at 0 s the left leg is at 35 and the left arm at
    // -40, at 0.3 s both signs are reversed. The keys at 0.6 s equal those at 0 s, which closes
    // the loop.
    const int run = c->AddState(
        "Run", Clip("Run", 0.6f, true,
                    {{"Figure/Body", {{0.f, {10, 0, 0}}, {0.3f, {14, 0, 0}}, {0.6f, {10, 0, 0}}}},
                     {"Figure/LeftLeg", {{0.f, {35, 0, 0}}, {0.3f, {-35, 0, 0}}, {0.6f, {35, 0, 0}}}},
                     {"Figure/RightLeg", {{0.f, {-35, 0, 0}}, {0.3f, {35, 0, 0}}, {0.6f, {-35, 0, 0}}}},
                     {"Figure/Body/LeftArm", {{0.f, {-40, 0, 0}}, {0.3f, {40, 0, 0}}, {0.6f, {-40, 0, 0}}}},
                     {"Figure/Body/RightArm", {{0.f, {40, 0, 0}}, {0.3f, {-40, 0, 0}}, {0.6f, {40, 0, 0}}}}}));
    const std::pair<P, int> ways[] = {
        {P::ToIdle, idle}, {P::ToAttack, attack}, {P::ToHurt, hurt}, {P::ToDeath, death}, {P::ToRun, run}};
    for (const auto& [p, to] : ways)
        c->AddAnyStateTransition(to, {{std::string(EnumName(p)), engine::AnimatorCondition::Mode::If, 0.f}}, 0.15f);
    return c;
}

// A round figure standing at the origin, facing the camera; everything hangs from "Figure"
// (at its feet) so that it can fall over as a whole.
CharacterAnimationCtrl& BuildFigure() {
    const glm::vec4 shirt(0.78f, 0.30f, 0.22f, 1.f), skin(0.90f, 0.74f, 0.60f, 1.f), trousers(0.20f, 0.24f, 0.36f, 1.f);
    GameObject& hero = GameObject::Create("Hero");
    // Turned by 180 degrees because the camera stands at negative z: the eyes, at z 0.29 on the
    // head, then end up at -0.29, on the camera's side.
    hero.transform().SetEulerAngles({0.f, 180.f, 0.f});
    GameObject& figure = Part(hero.transform(), "Figure", nullptr, shirt, {0.f, 0.f, 0.f});
    GameObject& body = Part(figure.transform(), "Body", Mesh::Capsule(0.42f, 1.3f, 16), shirt, {0.f, 1.45f, 0.f});
    GameObject& head = Part(body.transform(), "Head", Mesh::Sphere(0.32f, 16), skin, {0.f, 0.98f, 0.f});
    Part(head.transform(), "EyeL", Mesh::Sphere(0.05f, 8), glm::vec4(0.05f, 0.05f, 0.05f, 1.f), {-0.11f, 0.05f, 0.29f});
    Part(head.transform(), "EyeR", Mesh::Sphere(0.05f, 8), glm::vec4(0.05f, 0.05f, 0.05f, 1.f), {0.11f, 0.05f, 0.29f});
    for (auto [name, x] : {std::pair{"LeftArm", 0.52f}, std::pair{"RightArm", -0.52f}}) {
        // The joint is at the shoulder, 1.45 + 0.45 = 1.90 above the feet, with sleeve and hand
        // hung below it, so a clip that turns the arm swings it from the shoulder.
        GameObject& arm = Part(body.transform(), name, nullptr, shirt, {x, 0.45f, 0.f});
        Part(arm.transform(), "Sleeve", Mesh::Capsule(0.13f, 0.85f, 10), shirt, {0.f, -0.38f, 0.f});
        Part(arm.transform(), "Hand", Mesh::Sphere(0.12f, 10), skin, {0.f, -0.84f, 0.f});
    }
    for (auto [name, x] : {std::pair{"LeftLeg", 0.2f}, std::pair{"RightLeg", -0.2f}}) {
        // Hangs from Figure rather than Body, so the legs stay put when a clip leans the body. The
        // hip joint is 0.85 up and the trouser's centre 0.42 below it.
        GameObject& leg = Part(figure.transform(), name, nullptr, trousers, {x, 0.85f, 0.f});
        Part(leg.transform(), "Trouser", Mesh::Capsule(0.16f, 0.9f, 10), trousers, {0.f, -0.42f, 0.f});
    }
    // The animator is one level above Figure, so curve paths begin with Figure and no clip here
    // overwrites the 180 degree turn of Hero.
    auto& animator = hero.AddComponent<engine::Animator>();
    animator.SetController(FigureController());
    return hero.AddComponent<CharacterAnimationCtrl>();
}

engine::Camera& BuildWorld() {
    return OpenStage{.sky = {0.10f, 0.14f, 0.18f, 1.f},
                     .cameraPosition = {0.f, 2.2f, -8.5f},
                     .cameraAngles = {-4.f, 0.f, 0.f},
                     .sunColor = {1.f, 0.96f, 0.9f},
                     .ambient = {0.34f, 0.35f, 0.4f},
                     .sunAngles = {45.f, -35.f, 0.f},
                     .floorColor = {0.32f, 0.36f, 0.30f, 1.f},
                     .floorMaterial = "Grass",
                     .floorRadius = 2.2f,
                     .floorSegments = 40}
        .Build();
}

// The sample driver's list: 2 columns of people inside a masked viewport; the items hand
// their drags on to the list.
void BuildGridList(Transform& canvas) {
    UiFactory::Label(canvas, "GridCaption", {0.f, 1.f}, {40.f, -150.f}, {560.f, 50.f}, "网格列表 · 100 人",
                     "Grid list · 100 people", 36, UiFactory::kCream, engine::TextAnchor::MiddleLeft);
    // Anchor and pivot are both the top left corner: the caption covers 150 to 200 below the top
    // edge, and the list starts at 210, ten units further down.
    engine::Image& panel = UiFactory::Block(canvas, "GridList", {0.f, 1.f}, {40.f, -210.f}, {560.f, 720.f}, kBoard);
    GameObject& root = panel.gameObject();
    auto& scroll = root.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;

    GameObject& viewport = UiFactory::Fill(panel.transform(), "Viewport");
    viewport.AddComponent<engine::RectMask2D>();
    GameObject& content = UiFactory::Node(viewport.transform(), "Content", {0.5f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    auto& contentRect = *engine::RectTransformOf(content.transform());
    // Spreading the anchors along the top edge makes the zero width mean the full 560 of the
    // viewport. The pivot stays at the top centre, so added height grows downwards.
    contentRect.anchorMin = {0.f, 1.f};
    contentRect.anchorMax = {1.f, 1.f};
    scroll.content = &contentRect;
    scroll.viewport = engine::RectTransformOf(viewport.transform());

    engine::Image& item =
        UiFactory::Block(viewport.transform(), "Item", {0.5f, 0.5f}, {0.f, 0.f}, {256.f, 110.f}, kItem);
    UiFactory::PlainLabel(item.transform(), "Name", {0.5f, 0.5f}, {0.f, 18.f}, {240.f, 50.f}, "", 38,
                          UiFactory::kCream);
    UiFactory::PlainLabel(item.transform(), "Level", {0.5f, 0.5f}, {0.f, -26.f}, {240.f, 40.f}, "", 30,
                          UiFactory::kGold);
    item.gameObject().AddComponent<DragEventSyn>().InitScrollRect(&scroll);

    auto& view = root.AddComponent<MyScrollView>();
    // Two columns of 256 and the gap of 16 make 528, which fits the 560 wide list. A row takes 110
    // + 14 = 124, so the 720 high viewport shows nearly six.
    view.rowDistance = 14.f;
    view.columnDistance = 16.f;
    root.AddComponent<SVController>().columnCount = 2;
}

// A board to drag the star across; dropped, it lands back in its slot.
void BuildDragBoard(Transform& canvas, engine::Camera& camera) {
    UiFactory::Label(canvas, "DragCaption", {1.f, 1.f}, {-40.f, -150.f}, {420.f, 50.f}, "拖动星星，松手回位",
                     "Drag the star: it drops back", 32, UiFactory::kCream, engine::TextAnchor::MiddleRight);
    engine::Image& board = UiFactory::Block(canvas, "DragBoard", {1.f, 1.f}, {-40.f, -210.f}, {420.f, 330.f}, kBoard);
    // Board and slot don't take the pointer; on this board only the star does.
    board.raycastTarget = false;
    engine::Image& slot =
        UiFactory::Block(board.transform(), "Slot", {0.5f, 0.5f}, {0.f, 0.f}, {170.f, 170.f}, UiFactory::kGrey);
    slot.raycastTarget = false;
    engine::Image& star =
        UiFactory::Picture(slot.transform(), "Star", {0.5f, 0.5f}, {0.f, 0.f}, {130.f, 130.f}, "Icon/Star");
    // Picture leaves this off, and without it the star couldn't be picked up.
    star.raycastTarget = true;
    UiFactory::Picture(star.transform(), "Select", {0.5f, 0.5f}, {0.f, 0.f}, {170.f, 170.f}, "Icon/Ring",
                       UiFactory::kGold)
        .gameObject()
        .SetActive(false);
    auto& drag = star.gameObject().AddComponent<DragCtrl>();
    drag.mCamera = &camera;
    drag.IconList = &board.transform();
}

// A press button with a caption and a counter label under it.
template <class B>
B& PressButton(Transform& canvas, const char* name, float top, glm::vec4 color, const char* zh, const char* en,
               PressCounter*& counter) {
    // Everything is placed from top: with -580 the face reaches down to -700 and the count runs
    // from -705 to -755, which leaves 35 units before the next button at -790.
    engine::Image& face = UiFactory::Block(canvas, name, {1.f, 1.f}, {-40.f, top}, {420.f, 120.f}, color);
    B& button = face.gameObject().AddComponent<B>();
    UiFactory::Label(face.transform(), "Caption", {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 110.f}, zh, en, 38,
                     UiFactory::kCream);
    engine::Text& count = UiFactory::PlainLabel(canvas, std::string(name) + "Count", {1.f, 1.f}, {-40.f, top - 125.f},
                                                {420.f, 50.f}, "", 30, UiFactory::kCream);
    counter = &face.gameObject().AddComponent<PressCounter>();
    counter->label = &count;
    return button;
}

void BuildButtons(Transform& canvas) {
    PressCounter* counter = nullptr;
    auto& newButton =
        PressButton<NewButton>(canvas, "NewButton", -580.f, UiFactory::kBlue, "NewButton\n单击 · 双击 · 长按",
                               "NewButton\ntap · double · hold", counter);
    // Taken before the next PressButton call, which points counter at the second button's counter.
    const Ref<engine::Behaviour> newCounter(counter);
    newButton.onClick().AddCall(newCounter, "CountClick");
    newButton.OnDoubleClick().AddCall(newCounter, "CountDouble");
    newButton.onLongPress().AddCall(newCounter, "CountLong");

    auto& myButton = PressButton<MyButton>(canvas, "MyButton", -790.f, UiFactory::kGreen, "MyButton\n单击 · 长按",
                                           "MyButton\ntap · hold", counter);
    // MyButton has no double click hooked up here, and the label isn't written until Start, so
    // setting this now is in time.
    counter->showsDoubles = false;
    const Ref<engine::Behaviour> myCounter(counter);
    myButton.onClick.AddCall(myCounter, "CountClick");
    engine::UiEvent<> longPress;
    longPress.AddCall(myCounter, "CountLong");
    myButton.SetOnLongPress(longPress);
}

void BuildCharacterControls(Transform& canvas, CharacterAnimationCtrl& hero) {
    // The buttons cover 110 to 230 above the bottom edge, so the state line starts right on top of
    // them.
    engine::Text& status = UiFactory::PlainLabel(canvas, "CharacterState", {0.5f, 0.f}, {0.f, 230.f}, {1000.f, 60.f},
                                                 "", 36, UiFactory::kGold);
    auto& readout = canvas.gameObject().AddComponent<CharacterReadout>();
    readout.character = &hero;
    readout.label = &status;

    struct Control {
        const char* name;
        const char* zh;
        const char* en;
        glm::vec4 color;
    };
    const Control controls[] = {{"ToIdle", "待机", "Idle", UiFactory::kGrey},
                                {"ToRun", "奔跑", "Run", UiFactory::kBlue},
                                {"ToAttack", "攻击", "Attack", UiFactory::kRed},
                                {"ToHurt", "受伤", "Hurt", glm::vec4(0.70f, 0.45f, 0.15f, 1.f)},
                                {"ToDeath", "死亡", "Death", glm::vec4(0.25f, 0.22f, 0.30f, 1.f)}};
    // The offset i - 2 centres the row: x runs -410, -205, 0, 205, 410. At 190 wide the buttons
    // are 15 apart and span 1010 of the canvas's 1080 units. The bound has to match the number of
    // entries in controls.
    for (int i = 0; i < 5; ++i) {
        const Control& c = controls[i];
        engine::Button& b = UiFactory::TextButton(canvas, c.name, {0.5f, 0.f}, {(i - 2) * 205.f, 110.f}, {190.f, 120.f},
                                                  std::string(c.zh) + "\n" + c.en, c.en, c.color, 40);
        // The entry's name is both the button's object name and the method called on the hero, so
        // it has to stay a name the hero answers to.
        b.AddCall(Ref<engine::Behaviour>(&hero), c.name);
    }
}

}  // namespace

void WidgetsScene::Register() {
    // Only stores the builder; the scene's objects are created when the callback runs.
    engine::SceneManager::Register("Widgets", [](engine::Scene&) {
        engine::Camera& camera = BuildWorld();
        CharacterAnimationCtrl& hero = BuildFigure();

        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<engine::Canvas>();
        Transform& canvas = root.transform();
        UiFactory::Label(canvas, "Title", {0.5f, 1.f}, {0.f, -70.f}, {1000.f, 100.f}, "界面组件", "Widgets", 64,
                         UiFactory::kGold);
        BuildGridList(canvas);
        BuildDragBoard(canvas, camera);
        BuildButtons(canvas);
        BuildCharacterControls(canvas, hero);
    });
}

}  // namespace content
