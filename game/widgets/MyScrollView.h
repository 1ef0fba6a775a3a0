#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/widgets/IScrollViewSetter.h"
#include "game/widgets/ScrollViewSetter.h"

// The scene side of a grid list: carries the spacing set on the scroll view's object and
// starts a list of records on it. The list lives as long as this component; starting
// another one takes the first one off the view (a view shows one list).
class MyScrollView : public engine::Behaviour {
    ENGINE_COMPONENT(MyScrollView)
public:
    MyScrollView() = default;
    // A copy carries the settings, not the running list (its items belong to the original).
    MyScrollView(const MyScrollView& other)
        : Behaviour(other), rowDistance(other.rowDistance), columnDistance(other.columnDistance) {}
    ~MyScrollView() override = default;

    float rowDistance = 0.f;
    float columnDistance = 0.f;

    // Shows `list` with `setElement` filling each item; returns the running list (null, and
    // a log line, when this object has no RectTransform).
    template <class T>
    ScrollViewSetter<T>* SetParam(std::shared_ptr<const std::vector<T>> list,
                                  typename ScrollViewSetter<T>::SetItemData setElement, int32_t columnCount,
                                  float scale);

    IScrollViewSetter* currentList() const { return current_.get(); }

private:
    std::unique_ptr<IScrollViewSetter> current_;
};

template <class T>
ScrollViewSetter<T>* MyScrollView::SetParam(std::shared_ptr<const std::vector<T>> list,
                                            typename ScrollViewSetter<T>::SetItemData setElement, int32_t columnCount,
                                            float scale) {
    auto* root = engine::RectTransformOf(*this);
    if (!root) {
        engine::Log::Errorf("MyScrollView on '{}' needs a RectTransform", gameObject().name());
        return nullptr;
    }
    if (current_) current_->Release();
    auto setter = std::make_unique<ScrollViewSetter<T>>();
    ScrollViewSetter<T>* raw = setter.get();
    current_ = std::move(setter);
    raw->SetParam(std::move(list), std::move(setElement), *root, rowDistance, columnDistance, columnCount, scale);
    return raw;
}
