#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/widgets/IScrollViewSetter.h"

// A vertical scroll view that shows a long list of records as a grid while making only the
// item objects that fit on screen plus two spare rows. When the view scrolls, items that
// leave the window at one end move to the other and are refilled with the records they now
// stand for; no item object is made or destroyed after SetData.
//
// The root is the scroll view's object, with the children "Viewport/Content" (where items
// go) and "Viewport/Item" (the template, hidden when the list starts). Positions are local
// to the content, each item anchored to its top-left corner, rows going down.
template <class T>
class ScrollViewSetter final : public IScrollViewSetter {
public:
    // Writes one record into one item object; returns the transform to place (normally the
    // same one; null also means the same one).
    using SetItemData = std::function<engine::Transform*(engine::Transform* item, const T& record)>;

    ScrollViewSetter() = default;
    ~ScrollViewSetter() override { Unsubscribe(); }
    ScrollViewSetter(const ScrollViewSetter&) = delete;
    ScrollViewSetter& operator=(const ScrollViewSetter&) = delete;

    int32_t columnCount = 1;
    float rowDistance = 0.f;
    float columnDistance = 0.f;
    int32_t rowCount = 0;
    engine::Ref<engine::RectTransform> content;
    float parentWidth = 0.f;
    float parentHeight = 0.f;
    engine::Ref<engine::RectTransform> itemTransform;
    float itemWidth = 0.f;
    float itemHeight = 0.f;
    int32_t showCount = 0;
    float viewScope = 0.f;
    float overAllLength = 0.f;
    float contentStartPos = 0.f;
    engine::Ref<engine::RectTransform> rootTransform;
    // Shared, not copied: the caller may change the records later (the item objects and the
    // content size are only set by SetData).
    std::shared_ptr<const std::vector<T>> dataList;
    SetItemData setItemData;
    // Item objects by the index of the record they show.
    std::map<int32_t, engine::Ref<engine::Transform>> itemDictionary;

    // Stores the settings, then InitParameter and SetData.
    void SetParam(std::shared_ptr<const std::vector<T>> list, SetItemData setElement, engine::RectTransform& root,
                  float rowDistance_, float columnDistance_, int32_t columnCount_, float scale);
    // Measures the view and the template and fixes the grid; false (and a log line) when
    // the root lacks what a list needs.
    bool InitParameter();
    // Sizes the content, listens to scrolling and makes the first item objects.
    void SetData(float scale);
    // The scroll view's value-changed handler: moves items that left the window to its
    // other end. Each pass moves an item by one window; a long jump (a scroll to the end)
    // takes several passes in the same event, so the view is never left with gaps.
    void OnValueChange(glm::vec2 position);
    // 1 + columnCount x the whole rows scrolled past.
    int32_t GetShowIndex() const;
    void Release() override;

    // Where column c and row r sit in the content.
    float ColumnX(int32_t c) const {
        return columnDistance + itemWidth * 0.5f + (itemWidth + columnDistance) * static_cast<float>(c);
    }
    float RowY(int32_t r) const {
        return -(rowDistance + itemHeight * 0.5f + (itemHeight + rowDistance) * static_cast<float>(r));
    }

private:
    int32_t RecordCount() const { return dataList ? static_cast<int32_t>(dataList->size()) : 0; }
    // The content's movable height: the scroll view moves the anchored position.
    static float LocalY(const engine::RectTransform& t) { return t.anchoredPosition.y + t.localPosition().y; }
    static void SetLocalY(engine::RectTransform& t, float y) { t.anchoredPosition.y = y - t.localPosition().y; }
    static void SetItemY(engine::Transform& t, float y);
    // Writes record k into item (or hides the item when the records have shrunk below k);
    // returns the transform to place.
    engine::Transform* Fill(engine::Transform& item, int32_t k);
    // Re-keys the item of record `from` to record `to`, refilled and moved to `row`.
    void Move(int32_t from, int32_t to, int32_t row);
    void Subscribe(engine::ScrollRect* scroll);
    void Unsubscribe();

    // Listeners hold a handle to this, so a copy of the scroll view cannot call a dead list.
    engine::Object alive_;
    engine::Ref<engine::ScrollRect> scroll_;
    int listenerId_ = 0;
    // Scratch lists kept across events.
    std::vector<int32_t> downList_;
    std::vector<int32_t> upList_;
};

template <class T>
void ScrollViewSetter<T>::SetParam(std::shared_ptr<const std::vector<T>> list, SetItemData setElement,
                                   engine::RectTransform& root, float rowDistance_, float columnDistance_,
                                   int32_t columnCount_, float scale) {
    dataList = std::move(list);
    setItemData = std::move(setElement);
    rootTransform = &root;
    rowDistance = rowDistance_;
    columnDistance = columnDistance_;
    columnCount = columnCount_;
    if (InitParameter()) SetData(scale);
}

template <class T>
bool ScrollViewSetter<T>::InitParameter() {
    engine::RectTransform* root = rootTransform.Get();
    if (!root) return false;
    content = dynamic_cast<engine::RectTransform*>(root->Find("Viewport/Content"));
    itemTransform = dynamic_cast<engine::RectTransform*>(root->Find("Viewport/Item"));
    if (!content || !itemTransform) {
        engine::Log::Errorf(
            "ScrollViewSetter: '{}' needs the children \"Viewport/Content\" and \"Viewport/Item\", each with a "
            "RectTransform",
            root->gameObject().name());
        return false;
    }
    contentStartPos = LocalY(*content);
    viewScope = root->rect().height;
    itemTransform->gameObject().SetActive(false);
    itemWidth = itemTransform->rect().width;
    itemHeight = itemTransform->rect().height;
    parentWidth = root->rect().width;
    parentHeight = root->rect().height;
    if (itemWidth + columnDistance <= 0.f || itemHeight + rowDistance <= 0.f) {
        engine::Log::Errorf(
            "ScrollViewSetter: the item of '{}' is {}x{} with gaps {} and {}; an item plus its gap "
            "must be larger than 0",
            root->gameObject().name(), itemWidth, itemHeight, columnDistance, rowDistance);
        return false;
    }
    const int32_t fit = static_cast<int32_t>(parentWidth / (itemWidth + columnDistance));
    if (columnCount > fit) columnCount = fit;
    rowCount =
        static_cast<int32_t>((parentHeight - (rowDistance + itemHeight * 0.5f)) / (rowDistance + itemHeight) + 2.f);
    // A view narrower than one item, or a request for no columns, gets one.
    if (columnCount <= 0) columnCount = 1;
    showCount = columnCount * rowCount;
    return true;
}

template <class T>
void ScrollViewSetter<T>::SetData(float scale) {
    engine::RectTransform* c = content.Get();
    engine::RectTransform* root = rootTransform.Get();
    if (!c || !root || !itemTransform) return;
    const int32_t n = RecordCount();
    overAllLength = (itemHeight + rowDistance) * static_cast<float>(n) / static_cast<float>(columnCount);
    // overAllLength + itemHeight can fall short of the last row when the row gap is
    // large against the item; the content must always reach the bottom of the last row.
    const int32_t rows = (n + columnCount - 1) / columnCount;
    const float lastRowBottom = rowDistance + (itemHeight + rowDistance) * static_cast<float>(rows);
    c->sizeDelta = glm::vec2(0.f, std::max(overAllLength + itemHeight, lastRowBottom));

    Subscribe(root->gameObject().GetComponent<engine::ScrollRect>());
    if (rowCount <= 0) return;
    downList_.reserve(static_cast<size_t>(showCount));
    upList_.reserve(static_cast<size_t>(showCount));
    for (int32_t r = 0; r < rowCount; ++r) {
        for (int32_t col = 0; col < columnCount; ++col) {
            const int32_t k = r * columnCount + col;
            if (k >= n) return;
            engine::GameObject& copy = engine::Instantiate(itemTransform->gameObject(), c, false);
            engine::Transform* placed = Fill(copy.transform(), k);
            if (placed->parent() != c) placed->SetParent(c, false);
            placed->gameObject().SetActive(true);
            if (auto* rt = dynamic_cast<engine::RectTransform*>(placed)) {
                rt->anchorMin = rt->anchorMax = glm::vec2(0.f, 1.f);
                rt->anchoredPosition = glm::vec2(ColumnX(col), RowY(r));
            } else {
                placed->SetLocalPosition(glm::vec3(ColumnX(col), RowY(r), 0.f));
            }
            placed->SetLocalScale(glm::vec3(scale));
            itemDictionary[k] = placed;
        }
    }
}

template <class T>
void ScrollViewSetter<T>::OnValueChange(glm::vec2 /*position*/) {
    if (showCount <= 0 || !content) return;
    const int32_t n = RecordCount();
    for (;;) {
        int32_t s = GetShowIndex();
        if (s < 2) s = 1;
        s = s - 1;
        downList_.clear();
        upList_.clear();
        for (const auto& [k, item] : itemDictionary) {
            if (k < s && k + showCount < n) {
                downList_.push_back(k);
            } else if (k >= s + showCount) {
                upList_.push_back(k);
            }
        }
        if (downList_.empty() && upList_.empty()) return;
        for (int32_t k : downList_) Move(k, k + showCount, k / columnCount + rowCount);
        for (int32_t k : upList_) Move(k, k - showCount, k / columnCount - rowCount);
    }
}

template <class T>
int32_t ScrollViewSetter<T>::GetShowIndex() const {
    const engine::RectTransform* c = content.Get();
    if (!c) return 1;
    // Clamped so that a wild content position cannot overflow the conversion.
    const float d = std::clamp((LocalY(*c) - contentStartPos) / (itemHeight + rowDistance), -1e6f, 1e6f);
    return columnCount * static_cast<int32_t>(d) + 1;
}

template <class T>
void ScrollViewSetter<T>::Release() {
    Unsubscribe();
    for (auto& [k, item] : itemDictionary)
        if (engine::Transform* t = item.Get()) engine::Destroy(t->gameObject());
    itemDictionary.clear();
    if (engine::RectTransform* c = content.Get()) SetLocalY(*c, contentStartPos);
    if (engine::RectTransform* root = rootTransform.Get())
        if (auto* scroll = root->gameObject().GetComponent<engine::ScrollRect>()) scroll->StopMovement();
}

template <class T>
void ScrollViewSetter<T>::SetItemY(engine::Transform& t, float y) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&t)) {
        rt->anchoredPosition.y = y;
    } else {
        glm::vec3 p = t.localPosition();
        p.y = y;
        t.SetLocalPosition(p);
    }
}

template <class T>
engine::Transform* ScrollViewSetter<T>::Fill(engine::Transform& item, int32_t k) {
    if (k >= RecordCount()) {
        item.gameObject().SetActive(false);
        return &item;
    }
    engine::Transform* placed = setItemData ? setItemData(&item, (*dataList)[static_cast<size_t>(k)]) : &item;
    if (!placed) placed = &item;
    if (!placed->gameObject().activeSelf()) placed->gameObject().SetActive(true);
    return placed;
}

template <class T>
void ScrollViewSetter<T>::Move(int32_t from, int32_t to, int32_t row) {
    // The map node itself is moved to its new key, so recycling allocates nothing.
    auto node = itemDictionary.extract(from);
    if (node.empty()) return;
    engine::Transform* item = node.mapped().Get();
    // An item destroyed by someone else leaves the list.
    if (!item) return;
    engine::Transform* placed = Fill(*item, to);
    SetItemY(*placed, RowY(row));
    node.mapped() = placed;
    node.key() = to;
    itemDictionary.insert(std::move(node));
}

template <class T>
void ScrollViewSetter<T>::Subscribe(engine::ScrollRect* scroll) {
    if (!scroll) return;
    scroll_ = scroll;
    // Only a handle and a pointer, so the engine's copy of the listener per event stays
    // off the heap. Listeners survive a copy of the scroll view; the handle turns a
    // copy's call into nothing once this list is gone.
    listenerId_ = scroll->onValueChanged.AddListener(
        [alive = engine::Ref<engine::Object>(&alive_), self = this](glm::vec2 position) {
            if (alive) self->OnValueChange(position);
        });
}

template <class T>
void ScrollViewSetter<T>::Unsubscribe() {
    if (engine::ScrollRect* s = scroll_.Get()) s->onValueChanged.RemoveListener(listenerId_);
    scroll_ = nullptr;
}
