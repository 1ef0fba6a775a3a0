#include "content/FirstRunHelp.h"

#include <string>

#include "content/UiFactory.h"
#include "engine/assets/Prefs.h"
#include "game/duel/LevelMgr.h"

using engine::GameObject;
using UI = content::UiFactory;

namespace content {
namespace {

struct Hint {
    const char* name;
    const char* icon;
    const char* zh;
    const char* en;
};

constexpr Hint kHints[FirstRunHelp::kSteps] = {
    {"ChooseCup", "Icon/Drop", "点杯子上的按钮选一杯，再决定喝还是不喝。你和对手轮流喝，喝到毒药掉一格血。",
     "Tap the button over a cup to choose it, then drink it or not. You and the rival take turns; poison costs a "
     "pip."},
    {"Magnifier", "Icon/Loupe", "选好杯子后用放大镜，能看出这杯有没有毒。看完还是你的回合。",
     "With a cup chosen, the magnifier shows whether it holds poison. It is still your turn after."},
    {"Bandage", "Icon/Bandage", "右下角的绷带能补回一格血（每关有上限）。",
     "The bandage, bottom right, gives back a pip (up to the level's limit)."},
};

}  // namespace

const engine::MethodTable& FirstRunHelp::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<FirstRunHelp>({
        {"Next", &FirstRunHelp::Next},
        {"Skip", &FirstRunHelp::Skip},
    });
    return table;
}

FirstRunHelp& FirstRunHelp::Build(engine::Transform& hud) {
    GameObject& holder = UI::Node(hud, "FirstRunHelp", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& help = holder.AddComponent<FirstRunHelp>();
    for (int i = 0; i < kSteps; ++i) {
        const Hint& h = kHints[i];
        engine::Image& card = UI::Block(holder.transform(), std::string("Help") + h.name, {0.5f, 0.5f}, {0.f, 470.f},
                                        {980, 330}, UI::kPage);
        engine::Transform& c = card.transform();
        UI::Picture(c, "Icon", {0.f, 1.f}, {30.f, -30.f}, {120, 120}, h.icon);
        UI::Label(c, "Text", {0.f, 1.f}, {180.f, -20.f}, {770, 190}, h.zh, h.en, UI::kSmall, UI::kCream,
                  engine::TextAnchor::UpperLeft);
        UI::PlainLabel(c, "Step", {0.f, 0.f}, {30.f, 25.f}, {120, 80}, std::to_string(i + 1) + "/3", UI::kSmall,
                       UI::kGold);
        const bool last = i == kSteps - 1;
        // Enter passes each hint.
        UI::Keys(UI::TextButton(c, "Next", {1.f, 0.f}, {-30.f, 25.f}, {240, 90}, last ? "知道了" : "下一条",
                                last ? "Got it" : "Next", UI::kGreen, UI::kSmall),
                 true, false)
            .AddCall(&help, "Next");
        UI::TextButton(c, "Skip", {1.f, 0.f}, {-290.f, 25.f}, {200, 90}, "跳过", "Skip", UI::kGrey, UI::kSmall)
            .AddCall(&help, "Skip");
        card.gameObject().SetActive(false);
        help.steps[i] = &card.gameObject();
    }
    return help;
}

void FirstRunHelp::Start() {
    if (engine::Prefs::GetInt(kSeenKey, 0) != 0) step_ = kSteps;
}

void FirstRunHelp::Update() {
    if (step_ >= 0) return;
    // The first moment there is a cup to choose.
    if (LevelMgr* level = LevelMgr::instance(); level && level->PlayerMayChoose()) Show(0);
}

void FirstRunHelp::Show(int step) {
    step_ = step;
    for (int i = 0; i < kSteps; ++i)
        if (steps[i]) steps[i]->SetActive(i == step);
    if (step >= kSteps) {
        engine::Prefs::SetInt(kSeenKey, 1);
        engine::Prefs::Save();
    }
}

void FirstRunHelp::Next() { Show(step_ + 1); }
void FirstRunHelp::Skip() { Show(kSteps); }

}  // namespace content
