#include "content/HudBuilder.h"

#include <string>

#include "content/UiFactory.h"
#include "content/WinClip.h"
#include "engine/assets/Resources.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupButtonFollow.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/GameUI.h"
#include "game/duel/HudBanner.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/PipBreak.h"
#include "game/duel/RackLedger.h"
#include "game/duel/ScreenFlash.h"
#include "game/duel/SeenCupTags.h"
#include "game/modes/DailyBadge.h"
#include "game/widgets/KeyControl.h"

using engine::GameObject;
using engine::Transform;
using UI = content::UiFactory;

namespace content {
namespace {

BloodCtrl& PipRow(Transform& hud, const std::string& name, float y, const char* sprite, BloodCtrl::TeamTpye team,
                  const std::string& zh, const std::string& en) {
    GameObject& row = UI::Node(hud, name, {0.5f, 0.f}, {0.f, y}, {900.f, 110.f});
    UI::Label(row.transform(), "Who", {0.f, 0.5f}, {0.f, 0.f}, {200.f, 90.f}, zh, en, UI::kBody, UI::kCream,
              engine::TextAnchor::MiddleLeft);
    auto& pips = row.AddComponent<BloodCtrl>();
    pips.team = team;
    for (int i = 0; i < 6; ++i) {
        engine::Image& slot = UI::Picture(row.transform(), "Slot" + std::to_string(i), {0.f, 0.5f},
                                          {220.f + 95.f * i, 0.f}, {84, 84}, "Icon/HeartSlot");
        slot.raycastTarget = false;
        slot.gameObject().SetActive(false);
        pips._SlotList.emplace_back(&slot.gameObject());
        engine::Image& pip = UI::Picture(row.transform(), "Pip" + std::to_string(i), {0.f, 0.5f},
                                         {220.f + 95.f * i, 0.f}, {84, 84}, sprite);
        // No health shows before the duel starts and sets the pips.
        pip.gameObject().SetActive(false);
        pips._BloodList.emplace_back(&pip.gameObject());
    }
    engine::Text& extra = UI::PlainLabel(row.transform(), "More", {0.f, 0.5f}, {220.f + 95.f * 6 + 20, 0.f}, {120, 90},
                                         "", UI::kButton, UI::kGold);
    extra.gameObject().SetActive(false);
    pips._OverflowTxt = &extra;
    return pips;
}

// A plate with a title and an optional second line; hidden until shown.
HudBanner& Banner(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                  int titleSize, int lineSize) {
    engine::Image& back = UI::Panel(parent, name, anchor, pos, size, UI::kPanel);
    back.raycastTarget = false;
    back.rectTransform()->pivot = {0.5f, 0.5f};
    auto& banner = back.gameObject().AddComponent<HudBanner>();
    banner._Back = &back;
    const bool twoLines = lineSize > 0;
    const float titleY = twoLines ? size.y * 0.16f : 0.f;
    // The banner writes its texts in the language of the moment.
    banner._Title = &UI::PlainLabel(back.transform(), "Title", {0.5f, 0.5f}, {0.f, titleY},
                                    {size.x - 40.f, twoLines ? size.y * 0.55f : size.y}, "", titleSize, UI::kCream);
    banner._Title->bold = twoLines;
    if (twoLines)
        banner._Line = &UI::PlainLabel(back.transform(), "Line", {0.5f, 0.5f}, {0.f, -size.y * 0.25f},
                                       {size.x - 40.f, size.y * 0.36f}, "", lineSize, UI::kCream);
    back.gameObject().SetActive(false);
    return banner;
}

// Two overlays per side: a hit takes at most two pips.
std::vector<engine::Ref<PipBreak>> PipBreaks(Transform& fx, const std::string& side, const std::string& sprite) {
    std::vector<engine::Ref<PipBreak>> out;
    for (int i = 0; i < 2; ++i) {
        GameObject& o = UI::Node(fx, side + "PipBreak" + std::to_string(i), {0.f, 0.f}, {0, 0}, {84, 84});
        auto& fxBreak = o.AddComponent<PipBreak>();
        fxBreak._Husk = &UI::Picture(o.transform(), "Husk", {0.5f, 0.5f}, {0, 0}, {84, 84}, "Icon/HeartHusk");
        for (int half = 0; half < 2; ++half) {
            engine::Image& img =
                UI::Picture(o.transform(), half ? "Right" : "Left", {0.5f, 0.5f}, {0, 0}, {84, 84}, sprite);
            img.rectTransform()->anchorMin = {0.f, 0.f};
            img.rectTransform()->anchorMax = {1.f, 1.f};
            img.rectTransform()->sizeDelta = {0.f, 0.f};
            img.type = engine::Image::Type::Filled;
            img.fillMethod = engine::Image::FillMethod::Horizontal;
            img.fillOrigin = half;
            img.fillAmount = 0.5f;
            (half ? fxBreak._Right : fxBreak._Left) = &img;
        }
        fxBreak._Husk->rectTransform()->anchorMin = {0.f, 0.f};
        fxBreak._Husk->rectTransform()->anchorMax = {1.f, 1.f};
        fxBreak._Husk->rectTransform()->sizeDelta = {0.f, 0.f};
        o.SetActive(false);
        out.emplace_back(&fxBreak);
    }
    return out;
}

// Above the panels (the screens of the level's end open at the fatal drink): the
// poison flash and the breaking pips.
void Effects(HudBuilder::Result& out) {
    GameObject& canvasObj = GameObject::Create("FxCanvas");
    canvasObj.AddComponent<engine::RectTransform>();
    canvasObj.AddComponent<engine::Canvas>().sortingOrder = 20;
    Transform& fx = canvasObj.transform();

    GameObject& flashObj = UI::Fill(fx, "PoisonFlash");
    auto& flashImage = flashObj.AddComponent<engine::Image>();
    flashImage.raycastTarget = false;
    auto& flash = flashObj.AddComponent<ScreenFlash>();
    flash._Image = &flashImage;
    flashObj.SetActive(false);
    out.moments->_Flash = &flash;

    out.enemyPips->_BreakFx = PipBreaks(fx, "Enemy", "Icon/Heart");
    out.playerPips->_BreakFx = PipBreaks(fx, "Player", "Icon/HeartBlue");
}

// How many cups of the rack still hold poison and water.
void Ledger(Transform& t, GameUI& hud) {
    engine::Image& chip = UI::Panel(t, "Ledger", {1.f, 1.f}, {-30.f, -320.f}, {330, 126}, UI::kPanel);
    chip.raycastTarget = false;
    Transform& c = chip.transform();
    UI::Picture(c, "PoisonIcon", {0.f, 0.5f}, {20.f, 0.f}, {70, 70}, "Icon/Skull");
    engine::Text& poison =
        UI::PlainLabel(c, "Poison", {0.f, 0.5f}, {90.f, 0.f}, {60, 80}, "0", UI::kButton, UI::kCream);
    UI::Picture(c, "WaterIcon", {0.f, 0.5f}, {160.f, 0.f}, {70, 70}, "Icon/Drop");
    engine::Text& water = UI::PlainLabel(c, "Water", {0.f, 0.5f}, {230.f, 0.f}, {60, 80}, "0", UI::kButton, UI::kCream);
    // The rack's commitment under the counts: the record reveals what it stands for.
    engine::Text& code =
        UI::PlainLabel(c, "Commitment", {0.5f, 0.f}, {0.f, -34.f}, {330, 44}, "", UI::kCaption, UI::kGold);
    auto& ledger = hud.gameObject().AddComponent<RackLedger>();
    ledger._CodeTxt = &code;
    ledger._Chip = &chip.gameObject();
    ledger._PoisonTxt = &poison;
    ledger._WaterTxt = &water;
    chip.gameObject().SetActive(false);
}

// The tags on cups the magnifier has shown: a skull or a drop with a word, so the look
// does not rest on colour alone.
struct SeenLook {
    const char* name;
    const char* icon;
    const char* zh;
    const char* en;
    glm::vec4 plate;
};
constexpr SeenLook kSeenLooks[] = {{"Poison", "Icon/Skull", "有毒", "Poison", glm::vec4(0.42f, 0.07f, 0.09f, 0.94f)},
                                   {"Water", "Icon/Drop", "是水", "Water", glm::vec4(0.09f, 0.24f, 0.42f, 0.94f)}};

// The looked-at cup's own button says what the magnifier showed: a plate of the tag's
// colour over the button's own, which still takes the tap.
void SeenButtonLooks(engine::Button& button, glm::vec2 size) {
    for (const SeenLook& look : kSeenLooks) {
        engine::Image& plate = UI::Block(button.transform(), look.name, {0.5f, 0.5f}, {0, 0}, size,
                                         glm::vec4(look.plate.x * 1.5f, look.plate.y * 1.5f, look.plate.z * 1.5f, 1.f));
        UI::Round(plate, true);
        plate.raycastTarget = false;
        UI::Picture(plate.transform(), "Icon", {0.f, 0.5f}, {14.f, 0.f}, {50, 50}, look.icon).raycastTarget = false;
        UI::Label(plate.transform(), "Word", {1.f, 0.5f}, {-12.f, 0.f}, {size.x - 76.f, size.y}, look.zh, look.en,
                  UI::kSmall, UI::kCream)
            .raycastTarget = false;
        plate.gameObject().SetActive(false);
    }
}

void SeenTags(Transform& t, GameUI& hud, BoomsCtrl& rack) {
    auto& tags = hud.gameObject().AddComponent<SeenCupTags>();
    tags._Rack = &rack;
    const auto& looks = kSeenLooks;
    for (int slot = 0; slot < 5; ++slot) {
        GameObject& tag = UI::Node(t, "SeenTag" + std::to_string(slot), {0.f, 0.f}, {0, 0}, {180, 80});
        for (const SeenLook& look : looks) {
            engine::Image& plate = UI::Block(tag.transform(), look.name, {0.5f, 0.5f}, {0, 0}, {180, 80}, look.plate);
            UI::Round(plate, true);
            plate.raycastTarget = false;
            UI::Picture(plate.transform(), "Icon", {0.f, 0.5f}, {16.f, 0.f}, {48, 48}, look.icon);
            UI::Label(plate.transform(), "Word", {1.f, 0.5f}, {-14.f, 0.f}, {104, 70}, look.zh, look.en, UI::kCaption,
                      UI::kCream);
        }
        tag.SetActive(false);
        tags._Tags.emplace_back(&tag);
    }
}

}  // namespace

HudBuilder::Result HudBuilder::Build(BoomsCtrl& rack) {
    Result out;
    GameObject& canvasObj = GameObject::Create("GameCanvas");
    canvasObj.AddComponent<engine::RectTransform>();
    canvasObj.AddComponent<engine::Canvas>().sortingOrder = 0;

    GameObject& root = UI::Fill(canvasObj.transform(), "HUD");
    GameUI& hud = root.AddComponent<GameUI>();
    out.hud = &hud;
    out.root = &root;
    Transform& t = root.transform();

    // A dark frame round the table that flashes when the opponent is poisoned.
    engine::Image& bg = UI::Picture(t, "BG", {0.5f, 0.5f}, {0, 0}, {1080, 1920}, "Icon/Vignette");
    bg.preserveAspect = false;
    bg.rectTransform()->StretchToParent();
    out.background = &bg;

    // Level marks: for each level a ring, a dim star (not being played), a lit star.
    for (int g = 0; g < 3; ++g) {
        const glm::vec2 at{540.f + (g - 1) * 150.f, -95.f};
        for (const std::string look : {"Ring", "StarDim", "Star"}) {
            const bool ring = look == "Ring";
            engine::Image& mark = UI::Picture(t, "Level" + std::to_string(g) + look, {0.f, 1.f}, at,
                                              ring ? glm::vec2(124, 124) : glm::vec2(84, 84), "Icon/" + look);
            mark.rectTransform()->pivot = {0.5f, 0.5f};
            // Before the start the marks already show the first level as the one to play.
            mark.gameObject().SetActive(ring || (look == "Star") == (g == 0));
            hud._LevelMarkList.emplace_back(&mark.gameObject());
        }
        // The won level's own mark, on the ring's lower right.
        engine::Image& check = UI::Picture(t, "Level" + std::to_string(g) + "Won", {0.f, 1.f},
                                           at + glm::vec2(42.f, -40.f), {60, 60}, "Icon/Check");
        check.rectTransform()->pivot = {0.5f, 0.5f};
        check.raycastTarget = false;
        check.gameObject().SetActive(false);
        out.wonMarks.emplace_back(&check.gameObject());
    }

    // Between the two items, clear of the pips and the panels: the day's challenge, when it is the one in play.
    engine::Image& dailyChip = UI::Panel(t, "DailyChip", {0.5f, 0.f}, {0.f, 80.f}, {470, 76}, UI::kGreen);
    dailyChip.raycastTarget = false;
    auto& daily = root.AddComponent<DailyBadge>();
    daily._Chip = &dailyChip.gameObject();
    daily._Text =
        &UI::PlainLabel(dailyChip.transform(), "Day", {0.5f, 0.5f}, {0, 0}, {450, 76}, "", UI::kCaption, UI::kCream);
    dailyChip.gameObject().SetActive(false);

    out.enemyPips = &PipRow(t, "EnemyPips", 1920.f - 250.f, "Icon/Heart", BloodCtrl::TeamTpye::Enemy, "对手", "Rival");
    out.playerPips = &PipRow(t, "PlayerPips", 250.f, "Icon/HeartBlue", BloodCtrl::TeamTpye::Player, "你", "You");

    // Under the cup buttons, so a tag never hides one.
    SeenTags(t, hud, rack);

    // One button per slot, kept over its cup.
    for (int slot = 0; slot < 5; ++slot) {
        // Wide enough for either language's caption off the plate's rounded ends, narrow
        // enough to stay clear of the next cup's button in a five-cup rack.
        engine::Button& b = UI::TextButton(t, "CupBtn" + std::to_string(slot), {0.f, 0.f}, {0, 0}, {190, 96}, "选这杯",
                                           "Pick", glm::vec4(0.85f, 0.62f, 0.18f, 0.92f), UI::kSmall);
        b.onClick.AddListener(engine::Ref<GameUI>(&hud),
                              std::function<void(GameUI&)>([slot](GameUI& g) { g.UseBoom(slot); }));
        auto& follow = b.gameObject().AddComponent<CupButtonFollow>();
        follow.slot = slot;
        follow.rack = &rack;
        SeenButtonLooks(b, {190, 96});
        b.gameObject().SetActive(false);
        hud._BoomBtnList.emplace_back(&b.gameObject());
        if (auto* tags = hud.gameObject().GetComponent<SeenCupTags>()) tags->_Buttons.emplace_back(&b.gameObject());
    }

    engine::Image& marker = UI::Picture(t, "CupMarker", {0.f, 0.f}, {0, 0}, {110, 110}, "Icon/Chevron");
    marker.gameObject().SetActive(false);
    out.cupMarker = &marker.gameObject();

    // Items: the magnifier is used from the action panel; the bandage is a button.
    GameObject& loupe = UI::Node(t, "Loupe", {0.f, 0.f}, {40.f, 60.f}, {220, 150});
    loupe.transform().SetLocalPosition({0, 0, 0});
    UI::Picture(loupe.transform(), "Icon", {0.f, 0.5f}, {0, 0}, {140, 140}, "Icon/Loupe");
    hud._LoupeTxt =
        &UI::PlainLabel(loupe.transform(), "Count", {1.f, 0.5f}, {0, 0}, {80, 90}, "1", UI::kButton, UI::kGold);
    hud._Loupe = &loupe;

    engine::Button& bandage = UI::IconButton(t, "Bandage", {1.f, 0.f}, {-110.f, 60.f}, {150, 150}, "Icon/Bandage");
    bandage.AddCall(&hud, "UseBandage");
    hud._BandageTxt =
        &UI::PlainLabel(bandage.transform(), "Count", {0.f, 0.5f}, {-50.f, 0.f}, {80, 90}, "1", UI::kButton, UI::kGold);
    hud._Bandage = &bandage.gameObject();

    engine::Button& change = UI::IconButton(t, "Change", {1.f, 1.f}, {-190.f, -70.f}, {100, 100}, "Icon/Swap");
    // Beside the settings, away from the rival's pip row, so his name never reads as its caption.
    change.AddCall(&hud, "ChangeLight");
    engine::Image& badge =
        UI::Picture(change.transform(), "Badge", {1.f, 1.f}, {10.f, 10.f}, {64, 64}, "Icon/Ring", UI::kRed);
    badge.rectTransform()->pivot = {0.5f, 0.5f};
    out.changeCount =
        &UI::PlainLabel(badge.transform(), "Count", {0.5f, 0.5f}, {0, 0}, {64, 64}, "5", UI::kSmall, UI::kCream);
    engine::Button& settings = UI::IconButton(t, "Setting", {1.f, 1.f}, {-60.f, -60.f}, {120, 120}, "Icon/Gear");
    settings.AddCall(&hud, "OpenSetting");

    // The cup action panel: drink, look through the magnifier, or go back.
    engine::Image& panel = UI::Panel(t, "LoupeUI", {0.5f, 0.f}, {0.f, 400.f}, {1000, 370}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Label(p, "Title", {0.5f, 1.f}, {0.f, -20.f}, {900, 80}, "这一杯，喝还是不喝？", "This cup: drink it or not?",
              46, UI::kCream);
    engine::Button& drink =
        UI::TextButton(p, "Drink", {0.5f, 0.f}, {-310.f, 40.f}, {280, 130}, "喝下", "Drink", UI::kRed);
    drink.AddCall(&hud, "DrinkWater");
    // Keys and controllers start on it when the panel opens.
    drink.gameObject().AddComponent<KeyControl>().first = true;
    UI::TextButton(p, "UseLoupe", {0.5f, 0.f}, {0.f, 40.f}, {280, 130}, "放大镜", "Magnifier", UI::kBlue)
        .AddCall(&hud, "UseLoupe");
    UI::TextButton(p, "Back", {0.5f, 0.f}, {310.f, 40.f}, {280, 130}, "返回", "Back", UI::kGrey)
        .AddCall(&hud, "CloseLoupeUI");
    panel.gameObject().SetActive(false);
    hud._LoupeUI = &panel.gameObject();

    engine::Button& start =
        UI::Keys(UI::TextButton(t, "StartBtn", {0.5f, 0.5f}, {0.f, -120.f}, {600, 190}, "开始对决", "Start the duel",
                                glm::vec4(0.80f, 0.55f, 0.12f, 1.f), UI::kHeading),
                 true, false);
    out.startButton = &start.gameObject();

    // Messages in front of the table, clear of the rival and the cups: whose turn, what a drink held, an item granted.
    auto& moments = root.AddComponent<DuelMoments>();
    out.moments = &moments;
    moments._TurnBanner = &Banner(t, "TurnBanner", {0.5f, 0.f}, {0.f, 690.f}, {720, 210}, UI::kTitle, UI::kBody);
    moments._ResultBanner = &Banner(t, "ResultBanner", {0.5f, 0.f}, {0.f, 690.f}, {760, 230}, UI::kTitle, UI::kBody);
    moments._Toast = &Banner(t, "Toast", {0.5f, 0.f}, {0.f, 820.f}, {900, 100}, UI::kSmall, 0);
    Ledger(t, hud);

    // The win clip plays over everything once the last level is won.
    GameObject& video = UI::Fill(t, "WinVideo");
    video.AddComponent<engine::VideoPlayer>();
    auto& picture = video.AddComponent<engine::Image>();
    picture.color = glm::vec4(1.f);
    picture.preserveAspect = true;
    // Chooses and loads the clip when it is shown.
    video.AddComponent<WinClip>();
    video.SetActive(false);
    hud._WinVideo = &video;
    Effects(out);
    return out;
}

}  // namespace content
