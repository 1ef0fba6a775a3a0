/*
 * Gives UI tests a small world to act in: a fixture that sets up the screen and an empty scene,
 * helpers that build canvases, rectangles and images, and a component that records pointer events.
 * A test builds its objects, sends input through the event system and steps frames by hand, so
 * time moves only when it asks. The fixture also changes process-wide settings and puts them back
 * when it is destroyed.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// The fixed step for one frame; six of them make 0.1 s.
constexpr double kFrame = 1.0 / 60.0;

// Counts the pointer events an object gets, with the click counts in order.
class Probe : public engine::Behaviour,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler {
    ENGINE_COMPONENT(Probe)
public:
    int downs = 0, ups = 0, enters = 0, exits = 0, beginDrags = 0, drags = 0, endDrags = 0;
    // One entry per click event, so the size is the number of clicks and the values show how the
    // event system counted them, such as 1, 2 for a double click.
    std::vector<int> clickCounts;
    glm::vec2 lastDragPosition{0.f};

    void OnPointerDown(engine::PointerEventData&) override { ++downs; }
    void OnPointerUp(engine::PointerEventData&) override { ++ups; }
    void OnPointerClick(engine::PointerEventData& e) override { clickCounts.push_back(e.clickCount); }
    void OnPointerEnter(engine::PointerEventData&) override { ++enters; }
    void OnPointerExit(engine::PointerEventData&) override { ++exits; }
    void OnBeginDrag(engine::PointerEventData&) override { ++beginDrags; }
    void OnDrag(engine::PointerEventData& e) override {
        ++drags;
        lastDragPosition = e.position;
    }
    void OnEndDrag(engine::PointerEventData&) override { ++endDrags; }
};

// A fresh world with an empty scene, a 1080x1920 screen (one pixel per canvas unit, so
// screen y = 1920 - canvas y) and log lines captured.
class UiTest : public ::testing::Test {
protected:
    // Runs before the members of a derived fixture are built, so those can already create objects
    // in the loaded scene.
    UiTest() {
        engine::Log::SetStderr(false);
        engine::Canvas::SetScreenSize(1080, 1920);
        engine::SceneManager::Register("UiTest.Empty", [](engine::Scene&) {});
        world.scenes().LoadSceneNow("UiTest.Empty");
    }
    // The screen size, time scale and log output are static and would leak into the next test.
    // This body runs while the world still exists, since members are destroyed after it.
    ~UiTest() override {
        engine::Canvas::SetScreenSize(1080, 1920);
        engine::Time::SetTimeScale(1.f);
        engine::Log::SetStderr(true);
    }

    // Advances the world by n fixed steps, whatever the real time; Frames(6) is 0.1 s of unscaled
    // time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    engine::GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.AddComponent<engine::RectTransform>();
        go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return go;
    }

    // A rectangle with centred anchors and pivot at anchoredPosition (canvas units).
    engine::RectTransform& MakeRect(const std::string& name, engine::GameObject& parent, glm::vec2 position,
                                    glm::vec2 size) {
        // The position is an offset from the parent's centre. On the 1080x1920 canvas, {0, 0} with
        // size {300, 100} covers x 390 to 690 and y 910 to 1010.
        return engine::RectTransform::Create(parent.transform(), name, {0.5f, 0.5f}, position, size);
    }

    engine::Image& MakeImage(const std::string& name, engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
        return MakeRect(name, parent, position, size).gameObject().AddComponent<engine::Image>();
    }

    // A canvas point (origin bottom-left) as a screen pixel.
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return engine::Canvas::CanvasToScreen(canvasPoint); }

    // The order matters: members are built from top to bottom and destroyed in reverse. The log
    // capture therefore covers the world's whole life, and the event system is asked for once the
    // world exists.
    engine::LogCapture log;
    engine::World world;
    engine::EventSystem& events = engine::EventSystem::Current();
};

// Compares channel by channel with the limit included, so one channel out of range, alpha too, is
// enough to fail. With the default tolerance 0.5 matches 0.5005 but not 0.502. A NaN fails as
// well, since it compares false. The result carries both colours for the failure text.
inline ::testing::AssertionResult Near(glm::vec4 a, glm::vec4 b, float tol = 1e-3f) {
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec4(tol)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") is not ("
                                         << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

}  // namespace uitest
