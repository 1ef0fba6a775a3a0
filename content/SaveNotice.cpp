/*
 * Builds a hidden warning band on a canvas of its own and raises it when progress cannot be
 * stored. Start takes the store's failure count as a baseline and shows the band at once if the
 * store cannot write; Update then polls the count and shows the band again when it has grown. Both
 * go through Show, which restarts the one countdown that Update runs down to hide the band.
 */
#include "content/SaveNotice.h"

#include "content/UiFactory.h"
#include "engine/assets/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using UI = content::UiFactory;

namespace content {
namespace {

#ifdef __EMSCRIPTEN__
// The page writes nothing over a stored record it could not read (web/prefs.js).
constexpr const char* kWhyZh = "存档读取失败，本次不会保存。请刷新页面重试。";
constexpr const char* kWhyEn = "The saved data could not be read, so nothing is saved this visit. Reload to try again.";
#else
constexpr const char* kWhyZh = "存档文件夹无法写入，本局的成绩不会留下。";
constexpr const char* kWhyEn = "The data folder cannot be written; this game's results will be lost.";
#endif

}  // namespace

SaveNotice& SaveNotice::Build(engine::Transform& parent) {
    GameObject& canvasObj = GameObject::Create("SaveNotice", &parent);
    canvasObj.AddComponent<engine::RectTransform>();
    // Above the panels and the duel's effects.
    canvasObj.AddComponent<engine::Canvas>().sortingOrder = 40;
    auto& notice = canvasObj.AddComponent<SaveNotice>();
    // Anchor and pivot are both the top centre, so the band's top edge hangs 16 units below the
    // canvas's; at the 1080 design width, 1020 leaves 30 free on each side.
    engine::Image& band = UI::Block(canvasObj.transform(), "Band", {0.5f, 1.f}, {0.f, -16.f}, {1020, 170},
                                    glm::vec4(0.42f, 0.07f, 0.08f, 1.f));
    band.raycastTarget = false;
    engine::Text& title = UI::Label(band.transform(), "Title", {0.5f, 1.f}, {0.f, -12.f}, {960, 70}, "进度无法保存",
                                    "Progress cannot be saved", UI::kBody, UI::kGold);
    engine::Text& text = UI::Label(band.transform(), "Text", {0.5f, 0.f}, {0.f, 10.f}, {960, 80}, kWhyZh, kWhyEn,
                                   UI::kCaption, UI::kCream);
    title.raycastTarget = false;
    text.raycastTarget = false;
    // Only the band is switched off. The component sits on the canvas object, which stays active,
    // so Update can go on polling while nothing shows.
    band.gameObject().SetActive(false);
    notice.band = &band.gameObject();
    return notice;
}

void SaveNotice::Start() {
    engine::PrefsStore& store = engine::Prefs::Store();
    failuresSeen_ = store.failedSaves();
    if (!store.CanWrite()) {
        engine::Log::Errorf("Prefs: {} cannot be written; progress will not be saved", store.file().string());
        Show();
    }
}

void SaveNotice::Update() {
    const int failures = engine::Prefs::Store().failedSaves();
    // Several failures between two frames raise the band once; one that comes while it shows
    // starts the six seconds over.
    if (failures > failuresSeen_) {
        failuresSeen_ = failures;
        Show();
    }
    if (!shown()) return;
    // In real seconds: the settings and the level-won screen stop the game clock.
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0.f) band->SetActive(false);
}

void SaveNotice::Show() {
    left_ = kShowSeconds;
    if (band) band->SetActive(true);
}

}  // namespace content
