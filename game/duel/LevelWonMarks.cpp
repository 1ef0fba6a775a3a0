#include "game/duel/LevelWonMarks.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/LevelMgr.h"
#include "game/frame/UiManager.h"

void LevelWonMarks::VisitRefs(engine::RefRemapper& r) {
    r.Visit(_Marks);
    r.Visit(_Level);
}

void LevelWonMarks::Update() {
    LevelMgr* level = _Level.Get();
    if (!level) return;
    if (homes_.empty())
        for (auto& m : _Marks)
            homes_.push_back(m ? engine::RectTransformOf(m->transform())->anchoredPosition : glm::vec2(0.f));
    const int won = std::min(level->_Level, static_cast<int>(_Marks.size()));
    // A fresh duel (the scene is new) or fewer won than shown: nothing to keep.
    if (won < shown_) shown_ = 0;
    for (size_t i = 0; i < _Marks.size(); ++i)
        if (_Marks[i]) _Marks[i]->SetActive(static_cast<int>(i) < shown_);
    // The next mark waits for the level-won screen to go, so it is seen arriving.
    if (flying_ < 0.f && shown_ < won && !UiManager::instance()->GetUiByName("LevelUpUI")) {
        flying_ = 0.f;
        ++shown_;
    }
    if (flying_ < 0.f || shown_ == 0) return;
    flying_ += engine::Time::unscaledDeltaTime();
    const size_t i = static_cast<size_t>(shown_ - 1);
    engine::GameObject* mark = _Marks[i].Get();
    if (!mark) return;
    mark->SetActive(true);
    auto* rt = engine::RectTransformOf(mark->transform());
    const float t = std::clamp(flying_ / kFlySeconds, 0.f, 1.f);
    const float ease = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
    // From the middle of the canvas (the marks hang from its top left corner).
    const glm::vec2 canvas = engine::Canvas::CanvasSize();
    const glm::vec2 from{canvas.x * 0.5f, -canvas.y * 0.45f};
    rt->anchoredPosition = from + (homes_[i] - from) * ease;
    const float scale = 3.f + (1.f - 3.f) * ease;
    mark->transform().SetLocalScale(glm::vec3(scale, scale, 1.f));
    if (t >= 1.f) flying_ = -1.f;
}
