#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

namespace widgettest {

constexpr double kFrame = 1.0 / 60.0;

// Counts the pointer presses an object gets (something beneath a dragged icon).
class PressProbe : public engine::Behaviour, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(PressProbe)
public:
    int downs = 0;
    void OnPointerDown(engine::PointerEventData&) override { ++downs; }
};

// A fresh world with an empty scene and a 1080x1920 screen: one pixel per canvas unit, so
// a canvas point (x, y) is the screen pixel (x, 1920 - y).
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        engine::Log::SetStderr(false);
        engine::Canvas::SetScreenSize(1080, 1920);
        engine::SceneManager::Register("WidgetTest.Empty", [](engine::Scene&) {});
        world.scenes().LoadSceneNow("WidgetTest.Empty");
    }
    ~WidgetTest() override { engine::Log::SetStderr(true); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Frames covering `seconds` of unscaled time.
    void Hold(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    engine::GameObject& MakeCanvas() {
        engine::GameObject& go = engine::GameObject::Create("Canvas");
        go.AddComponent<engine::RectTransform>();
        go.AddComponent<engine::Canvas>();
        return go;
    }
    // A rectangle anchored (and pivoted) at `anchor` of its parent, offset by `position`.
    static engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent, glm::vec2 position,
                                           glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
        return engine::RectTransform::Create(parent, name, anchor, position, size);
    }
    static engine::Image& MakeImage(const std::string& name, engine::Transform& parent, glm::vec2 position,
                                    glm::vec2 size) {
        return MakeRect(name, parent, position, size).gameObject().AddComponent<engine::Image>();
    }

    static glm::vec2 Screen(glm::vec2 canvasPoint) { return engine::Canvas::CanvasToScreen(canvasPoint); }

    engine::LogCapture log;
    engine::World world;
    engine::EventSystem& events = engine::EventSystem::Current();
};

}  // namespace widgettest
