/*
 * Checks a scrolling grid that shows many records with a few recycled item objects. Build() makes
 * the scene and hands the records to MyScrollView::SetParam, whose returned list the tests then
 * inspect through its dictionary from record index to item. ScrollBy() moves the content with
 * pointer events, and ExpectConsistent() compares the dictionary, labels and positions with the
 * window that the scroll position calls for. Build() must run before the helpers, since it fills
 * the pointers they use. Other tests cover layout arithmetic, shrinking records, replacing a list,
 * a scene with no template and the sample driver.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "WidgetTestKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/widgets/MyScrollView.h"
#include "game/widgets/Person.h"
#include "game/widgets/SVController.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

// The defaults give one column with a row step of 100 + 10 = 110 units and five items for 100
// records. The scrolling tests that call Build({}) have these numbers written into their
// expectations, so changing a default breaks them.
struct ListShape {
    glm::vec2 view{400.f, 400.f};
    glm::vec2 item{300.f, 100.f};
    float rowDistance = 10.f;
    float columnDistance = 10.f;
    int columns = 1;
    int records = 100;
};

// Name and level both carry the record's index, so an item's labels tell which record it was last
// filled from.
std::shared_ptr<std::vector<Person>> People(int n) {
    auto list = std::make_shared<std::vector<Person>>();
    for (int i = 0; i < n; ++i) list->emplace_back("Lily" + std::to_string(i), i);
    return list;
}

// A scroll view built the way scenes build one: the root with ScrollRect and MyScrollView,
// "Viewport/Content" anchored along the top and the template "Viewport/Item" with its
// "Name" and "Level" labels.
class GridListTest : public widgettest::WidgetTest {
protected:
    // Returns void because ASSERT_NE leaves a function with a bare return. Such a failure ends
    // Build() only, not the test that called it.
    void Build(const ListShape& shape) {
        GameObject& canvas = MakeCanvas();
        root = &MakeRect("List", canvas.transform(), {0.f, 0.f}, shape.view);
        root->gameObject().AddComponent<engine::Image>().color = glm::vec4(0.2f);
        scroll = &root->gameObject().AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        // Without inertia the content stays where the drag left it, so the tests can expect exact
        // positions such as 335.
        scroll->inertia = false;
        GameObject& viewport = GameObject::Create("Viewport", root);
        viewport.AddComponent<RectTransform>().StretchToParent();
        viewport.AddComponent<engine::RectMask2D>();
        content = &MakeRect("Content", viewport.transform(), {0.f, 0.f}, {0.f, 0.f}, {0.5f, 1.f});
        content->anchorMin = {0.f, 1.f};
        content->anchorMax = {1.f, 1.f};
        scroll->content = content;
        RectTransform& item = MakeRect("Item", viewport.transform(), {0.f, 0.f}, shape.item);
        item.gameObject().AddComponent<engine::Image>();
        MakeRect("Name", item, {0.f, 20.f}, {200.f, 40.f}).gameObject().AddComponent<engine::Text>();
        MakeRect("Level", item, {0.f, -20.f}, {200.f, 40.f}).gameObject().AddComponent<engine::Text>();
        view = &root->gameObject().AddComponent<MyScrollView>();
        // The gaps are set before SetParam(), since the layout that follows from them is computed
        // for the new list.
        view->rowDistance = shape.rowDistance;
        view->columnDistance = shape.columnDistance;
        records = People(shape.records);
        // The record vector is shared with the fixture, so a test can change it later and the list
        // works on the changed records. SetEnement is the callback that writes a record into an
        // item's labels.
        list = view->SetParam<Person>(records, &SVController::SetEnement, shape.columns, 1.f);
        ASSERT_NE(list, nullptr);
        Frames(1);
    }

    // A finger drag that moves the content up by `rise` canvas units (down the list).
    void ScrollBy(float rise) {
        const glm::vec2 from = Screen({540.f, 960.f});
        // Sideways past the drag threshold first: the vertical list does not follow that part.
        const glm::vec2 started = from + glm::vec2(12.f, 0.f);
        // The whole rise comes in a single move, so the list has to cope with a jump of many rows
        // at once. A negative rise moves back towards the top.
        events.PointerDown(from);
        events.PointerMove(started);
        events.PointerMove(started + glm::vec2(0.f, -rise));
        events.PointerUp(started + glm::vec2(0.f, -rise));
    }

    // The child and its Text must both exist, as neither is checked here. Build() puts "Name" and
    // "Level" into the template for this.
    static std::string Label(engine::Transform& item, const char* child) {
        return item.Find(child)->gameObject().GetComponent<engine::Text>()->text();
    }
    // The template lies under "Viewport" and not under "Content", so it is not counted.
    size_t ItemObjects() const { return content->childCount(); }
    // Turns GetShowIndex() into the zero-based start of the window. After three rows in one column
    // the index is 4 and the window starts at 3; indices below 2, as at the top, give 0.
    int Window() const {
        const int s = list->GetShowIndex();
        return s < 2 ? 0 : s - 1;
    }

    // Every item shows the record it is keyed by, in that record's grid cell, and the keys
    // are exactly the records of the current window.
    void ExpectConsistent(const std::string& when) {
        SCOPED_TRACE(when);
        const int n = static_cast<int>(records->size());
        // The start is held back so that the last window stays full: 100 records with 5 shown give
        // at most 95. With 37 records and 15 shown the limit is 22, which in three columns lies in
        // the middle of a row. With fewer records than items it is 0.
        const int s = std::min(Window(), std::max(0, n - list->showCount));
        std::set<int> expected;
        for (int k = s; k < std::min(n, s + list->showCount); ++k) expected.insert(k);
        std::set<int> keys;
        for (const auto& [k, ref] : list->itemDictionary) {
            keys.insert(k);
            // The dictionary hands out plain transforms, while the anchored position exists only
            // on RectTransform.
            auto* rt = dynamic_cast<RectTransform*>(ref.Get());
            ASSERT_NE(rt, nullptr);
            EXPECT_EQ(Label(*rt, "Name"), "Lily" + std::to_string(k));
            EXPECT_EQ(Label(*rt, "Level"), std::to_string(k));
            // Records fill the grid row by row. In two columns, record 5 belongs in column 5 % 2 =
            // 1 and row 5 / 2 = 2.
            EXPECT_FLOAT_EQ(rt->anchoredPosition.x, list->ColumnX(k % list->columnCount));
            EXPECT_FLOAT_EQ(rt->anchoredPosition.y, list->RowY(k / list->columnCount));
        }
        // The loop only judges items that are present. Comparing the key sets also catches a
        // record with no item and an item outside the window.
        EXPECT_EQ(keys, expected);
    }

    RectTransform* root = nullptr;
    RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    MyScrollView* view = nullptr;
    std::shared_ptr<std::vector<Person>> records;
    ScrollViewSetter<Person>* list = nullptr;
};

// Pairs a shape with the expected results. `items` is the smaller of columns x rows and the record
// count. `overAllLength` is the row step times records / columns with the fraction kept: 3 records
// in 2 columns give 1.5 x 110 = 165.
struct LayoutCase {
    const char* name;
    ListShape shape;
    int columns;
    int rows;
    size_t items;
    float overAllLength;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class GridListLayout : public GridListTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(GridListLayout, FitsColumnsAndRowsAndPlacesTheFirstItems) {
    const LayoutCase& c = GetParam();
    Build(c.shape);
    EXPECT_EQ(list->columnCount, c.columns);
    EXPECT_EQ(list->rowCount, c.rows);
    EXPECT_EQ(list->showCount, c.columns * c.rows);
    EXPECT_EQ(ItemObjects(), c.items);
    EXPECT_FLOAT_EQ(list->overAllLength, c.overAllLength);
    EXPECT_FALSE(root->Find("Viewport/Item")->gameObject().activeSelf()) << "the template is hidden";
    for (const auto& [k, ref] : list->itemDictionary) {
        SCOPED_TRACE("record " + std::to_string(k));
        auto* rt = dynamic_cast<RectTransform*>(ref.Get());
        ASSERT_NE(rt, nullptr);
        const int col = k % c.columns, row = k / c.columns;
        const ListShape& s = c.shape;
        // Anchored to the top left corner, an item has a positive x and a negative y, which the
        // two formulas below rely on.
        EXPECT_EQ(rt->anchorMin, glm::vec2(0.f, 1.f));
        // The centre of column 0 lies one gap plus half an item from the left. With 150 wide items
        // and gaps of 20 that is 95, and column 1 follows 170 further on at 265.
        EXPECT_FLOAT_EQ(rt->anchoredPosition.x,
                        s.columnDistance + s.item.x * 0.5f + (s.item.x + s.columnDistance) * col);
        // The same rule downwards, hence the minus sign: row 0 is at -(10 + 50) = -60 and row 1 at
        // -170 for 100 high items with gaps of 10.
        EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -(s.rowDistance + s.item.y * 0.5f + (s.item.y + s.rowDistance) * row));
        EXPECT_TRUE(rt->gameObject().activeSelf());
        EXPECT_EQ(Label(*rt, "Name"), "Lily" + std::to_string(k));
    }
}

// The last two cases pin the lower limit of one column: a 100 wide view fits no 150 wide item, and
// a request for 0 columns would otherwise leave nothing to divide by.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GridListLayout,
    ::testing::Values(
        // (400 - 60) / 110 + 2 = 5.09: five rows.
        LayoutCase{"FiveRowsInA400View", {{400.f, 400.f}, {300.f, 100.f}, 10.f, 10.f, 1, 100}, 1, 5, 5, 11000.f},
        // 500 / (150 + 20) = 2.9: two of the four columns asked for.
        LayoutCase{"TwoColumnsFitOfFour", {{500.f, 400.f}, {150.f, 100.f}, 10.f, 20.f, 4, 100}, 2, 5, 10, 5500.f},
        LayoutCase{"FewerRecordsThanItems", {{500.f, 400.f}, {150.f, 100.f}, 10.f, 20.f, 2, 3}, 2, 5, 3, 165.f},
        LayoutCase{"FiveRecordsInTwoColumns", {{500.f, 400.f}, {150.f, 100.f}, 10.f, 20.f, 2, 5}, 2, 5, 5, 275.f},
        LayoutCase{"ViewNarrowerThanAnItem", {{100.f, 400.f}, {150.f, 100.f}, 10.f, 20.f, 3, 100}, 1, 5, 5, 11000.f},
        LayoutCase{"NoColumnsAskedFor", {{500.f, 400.f}, {150.f, 100.f}, 10.f, 20.f, 0, 100}, 1, 5, 5, 11000.f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ContentCase {
    const char* name;
    ListShape shape;
    float height;
};
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

class GridListContent : public GridListTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(GridListContent, ReachesTheBottomOfTheLastRow) {
    const ContentCase& c = GetParam();
    Build(c.shape);
    EXPECT_FLOAT_EQ(content->sizeDelta.y, c.height);
    // Rounds up, so a partly filled row counts: 5 records in 2 columns give (5 + 1) / 2 = 3 rows.
    const int rows = (c.shape.records + list->columnCount - 1) / list->columnCount;
    // RowY() is the negative centre of a row, so half an item is added to reach its lower edge. In
    // the WideRowGaps case the third row's centre is 370 down and its edge 420, within the height
    // of 460.
    EXPECT_GE(content->sizeDelta.y, -list->RowY(rows - 1) + c.shape.item.y * 0.5f) << "the last row can be scrolled to";
}

INSTANTIATE_TEST_SUITE_P(Shapes, GridListContent,
                         ::testing::Values(
                             // overAllLength + itemHeight: 2.5 x 110 + 100.
                             ContentCase{"SmallGaps", {{500.f, 400.f}, {150.f, 100.f}, 10.f, 20.f, 2, 5}, 375.f},
                             // 2.5 x 140 + 100 = 450 would cut the third row off at 460.
                             ContentCase{"WideRowGaps", {{500.f, 400.f}, {150.f, 100.f}, 40.f, 20.f, 2, 5}, 460.f},
                             ContentCase{"OneColumn", {{400.f, 400.f}, {300.f, 100.f}, 10.f, 10.f, 1, 100}, 11100.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridListTest, ScrollingThreeRowsMovesTheTopItemsToTheBottom) {
    Build({});
    ASSERT_EQ(list->showCount, 5);
    engine::Transform* first[3];
    // These pointers are compared after scrolling. They stay usable because scrolling reuses the
    // items instead of destroying them.
    for (int k = 0; k < 3; ++k) first[k] = list->itemDictionary.at(k).Get();

    // The extra 5 units put the content clearly past the third row border, so float rounding at
    // exactly 330 cannot decide the window.
    ScrollBy(3 * 110.f + 5.f);
    ASSERT_FLOAT_EQ(content->anchoredPosition.y, 335.f);
    ASSERT_EQ(list->GetShowIndex(), 4) << "three whole rows scrolled past: s = 3";
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("item of record " + std::to_string(k));
        // The window moves from records 0 to 4 to records 3 to 7. The items that left at the top
        // take the new keys 5, 6 and 7, in the same order.
        ASSERT_EQ(list->itemDictionary.count(k + 5), 1u);
        EXPECT_EQ(list->itemDictionary.at(k + 5).Get(), first[k]) << "the same object, recycled";
        EXPECT_EQ(Label(*first[k], "Name"), "Lily" + std::to_string(k + 5));
        EXPECT_FLOAT_EQ(dynamic_cast<RectTransform*>(first[k])->anchoredPosition.y, list->RowY(k + 5));
    }
    ExpectConsistent("after three rows");

    ScrollBy(-(3 * 110.f + 5.f));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(list->itemDictionary.at(k).Get(), first[k]) << "back to the top";
    ExpectConsistent("back at the top");
    EXPECT_EQ(ItemObjects(), 5u) << "no item was made or destroyed";
}

TEST_F(GridListTest, ScrollingAboveTheTopKeepsTheFirstWindow) {
    Build({});
    // Pulls the content below its start, where a plain division by the row step would give a
    // negative row. The window has to remain at record 0.
    ScrollBy(-300.f);
    ASSERT_LT(content->anchoredPosition.y, 0.f) << "the content is pulled below its start";
    ExpectConsistent("pulled past the top");
    EXPECT_EQ(list->itemDictionary.begin()->first, 0);
}

struct WalkCase {
    const char* name;
    ListShape shape;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class GridListWalk : public GridListTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(GridListWalk, EveryScrollLeavesEachItemOnItsRecord) {
    Build(GetParam().shape);
    const size_t made = ItemObjects();
    // A fixed seed makes a failing walk repeatable. The steps average 100 units downwards, so the
    // walk drifts down the list while still turning back often.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> step(-700.f, 900.f);
    for (int i = 0; i < 60; ++i) {
        ScrollBy(step(rng));
        ExpectConsistent("scroll " + std::to_string(i) + " at y " + std::to_string(content->anchoredPosition.y));
        ASSERT_EQ(ItemObjects(), made) << "scrolling makes and destroys no item";
        // ExpectConsistent() mostly uses EXPECT, which does not stop the test. Leaving here keeps
        // one wrong item from being reported again for up to 60 scrolls.
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GridListWalk,
                         ::testing::Values(WalkCase{"OneColumn", {{400.f, 400.f}, {300.f, 100.f}, 10.f, 10.f, 1, 100}},
                                           WalkCase{"TwoColumns", {{500.f, 600.f}, {150.f, 100.f}, 10.f, 20.f, 2, 100}},
                                           WalkCase{"ThreeColumnsOddCount",
                                                    {{560.f, 400.f}, {160.f, 90.f}, 12.f, 20.f, 3, 37}},
                                           WalkCase{"FewRecords", {{500.f, 400.f}, {150.f, 100.f}, 10.f, 20.f, 2, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridListTest, AJumpToTheEndFillsTheWholeViewAtOnce) {
    Build({});
    // The content is 11100 high in a 400 view, so the end is at 10700, or 97 whole rows. The last
    // full window starts at 95, so no item of the first window can keep its record.
    scroll->SetVerticalNormalizedPosition(0.f);  // one value-changed event, 95 rows down
    ASSERT_GT(list->GetShowIndex(), 90);
    ExpectConsistent("after the jump");
    scroll->SetVerticalNormalizedPosition(1.f);
    ExpectConsistent("after the jump back");
}

TEST_F(GridListTest, ShrunkRecordsHideTheItemsPastTheEnd) {
    Build({});
    ScrollBy(60 * 110.f);
    // Erases from the shared vector without telling the list, which only meets the missing records
    // when the next scroll moves its window onto them.
    records->erase(records->begin() + 10, records->end());
    // 60 rows down and 52 back leave the content at 880, which is 8 rows of 110.
    ScrollBy(-52 * 110.f);  // window [8, 13): records 10 to 12 are gone
    for (const auto& [k, ref] : list->itemDictionary) {
        SCOPED_TRACE("key " + std::to_string(k));
        engine::Transform* t = ref.Get();
        ASSERT_NE(t, nullptr);
        // Keys past the end may remain in the dictionary, but their items have to be inactive,
        // since there is no record to fill them from.
        if (k >= 10) {
            EXPECT_FALSE(t->gameObject().activeSelf()) << "no record to show";
        } else {
            EXPECT_EQ(Label(*t, "Name"), "Lily" + std::to_string(k));
        }
    }
}

TEST_F(GridListTest, ASecondListReplacesTheFirst) {
    Build({});
    // The first list is scrolled away from the top first, so that the later check for position 0
    // proves a reset.
    ScrollBy(2 * 110.f + 5.f);
    auto others = std::make_shared<std::vector<Person>>();
    for (int i = 0; i < 3; ++i) others->emplace_back("Ann" + std::to_string(i), 50 + i);
    // The fixture's `list` and `records` are not updated by this call, so Window() and
    // ExpectConsistent() do not apply to the second list.
    ScrollViewSetter<Person>* second = view->SetParam<Person>(others, &SVController::SetEnement, 1, 1.f);
    ASSERT_NE(second, nullptr);
    Frames(1);
    EXPECT_EQ(ItemObjects(), 3u) << "the first list's items are gone";
    EXPECT_EQ(content->anchoredPosition.y, 0.f) << "the new list starts at the top";
    // A listener left over from the first list would go on reacting to every scroll next to the
    // new one.
    EXPECT_EQ(scroll->onValueChanged.ListenerCount(), 1u) << "only the new list listens";
    EXPECT_EQ(Label(*second->itemDictionary.at(0).Get(), "Name"), "Ann0");
}

TEST_F(GridListTest, ARootWithoutTheItemTemplateMakesNoList) {
    GameObject& canvas = MakeCanvas();
    // Built by hand because Build() would add the template. This root has "Viewport/Content" but
    // no "Viewport/Item", and SetParam() still returns a list, only an empty one, and logs the
    // path it did not find.
    RectTransform& bare = MakeRect("Bare", canvas.transform(), {0.f, 0.f}, {400.f, 400.f});
    GameObject::Create("Viewport", &bare).AddComponent<RectTransform>();
    MakeRect("Content", *bare.Find("Viewport"), {0.f, 0.f}, {0.f, 0.f});
    auto& lonely = bare.gameObject().AddComponent<MyScrollView>();
    ScrollViewSetter<Person>* none = lonely.SetParam<Person>(People(10), &SVController::SetEnement, 1, 1.f);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->itemDictionary.empty());
    EXPECT_EQ(bare.Find("Viewport/Content")->childCount(), 0u);
    EXPECT_TRUE(log.ContainsSubstring("\"Viewport/Item\""));
}

TEST_F(GridListTest, SampleDriverShowsAHundredPeople) {
    Build({});
    auto& driver = root->gameObject().AddComponent<SVController>();
    // Set before the first frame, since Start() runs in that frame and builds the driver's list.
    // Two columns are asked for, but 400 / (300 + 10) leaves room for one.
    driver.columnCount = 2;
    Frames(1);  // Start
    ASSERT_EQ(driver.persons().size(), 100u);
    EXPECT_EQ(driver.persons()[42].name, "Lily42");
    EXPECT_EQ(driver.persons()[42].level, 42);
    auto* shown = dynamic_cast<ScrollViewSetter<Person>*>(view->currentList());
    ASSERT_NE(shown, nullptr);
    // Compares addresses, not contents: changes to the driver's vector must be visible to the list
    // without a copy.
    EXPECT_EQ(shown->dataList.get(), &driver.persons()) << "the list refers to the driver's records";
    EXPECT_EQ(shown->columnCount, 1) << "a 400 view fits one 300 item";
    // Build() already filled this content with a list of its own. The count is taken one frame
    // after the driver replaced it.
    Frames(1);
    EXPECT_EQ(ItemObjects(), static_cast<size_t>(shown->showCount));
}

}  // namespace
