#include "game/widgets/SVController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kSampleCount = 100;
// Short enough that every name stays inside the string's own buffer: refilling items while
// scrolling then allocates nothing.
constexpr const char* kSampleName = "Lily";

void SetLabel(engine::Transform& item, const char* child, std::string text) {
    // A template without the label shows nothing there; checking every refill would only spam.
    if (engine::Transform* t = item.Find(child))
        if (auto* label = t->gameObject().GetComponent<engine::Text>()) label->SetText(std::move(text));
}

}  // namespace

engine::Transform* SVController::SetEnement(engine::Transform* item, const Person& itemData) {
    if (!item) return nullptr;
    SetLabel(*item, "Name", itemData.name);
    SetLabel(*item, "Level", std::to_string(itemData.level));
    return item;
}

const std::vector<Person>& SVController::persons() const {
    static const std::vector<Person> none;
    return persons_ ? *persons_ : none;
}

void SVController::Start() {
    persons_ = std::make_shared<std::vector<Person>>();
    persons_->reserve(kSampleCount);
    for (int i = 0; i < kSampleCount; ++i) persons_->emplace_back(kSampleName + std::to_string(i), i);
    myScrollView = GetComponent<MyScrollView>();
    if (!myScrollView) {
        engine::Log::Errorf("SVController on '{}' needs a MyScrollView beside it", gameObject().name());
        return;
    }
    myScrollView->SetParam<Person>(persons_, &SVController::SetEnement, columnCount, mScale);
}
