/*
 * Turns a recorded game into a page of text and a chart. The static openers park the record in one
 * shared slot and ask the UI manager for the page; Awake takes it from there, has the game
 * reviewed and calls Draw. Draw adds new objects to the chart without clearing older ones, so it
 * runs once for each page made, while ShowRivalPage refills the same rows at every page turn. A
 * record that cannot be reviewed still opens the page, with the reason in place of the figures.
 */
#include "game/review/ReviewPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/PathText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/duel/RulesTable.h"
#include "game/frame/UiManager.h"
#include "game/record/Recorder.h"
#include "game/record/RecordsPanel.h"
#include "game/record/Replayer.h"
#include "game/screens/LanguageManager.h"

namespace {

// Carries the record from Open to Awake, since the page is created by name alone. Empty means that
// nobody handed one over.
std::optional<DuelRecord>& Pending() {
    static std::optional<DuelRecord> record;
    return record;
}

bool English() { return LanguageManager::mLanguage == Language::English; }
// The language is read when a text is set, so a line already drawn keeps its language until it is
// set again.
std::string Pick(const std::string& zh, const std::string& en) { return English() ? en : zh; }

// The chart's own colours; the marks' are the panel's (ReviewPanel::kBestColor...).
constexpr glm::vec4 kLine{0.96f, 0.93f, 0.85f, 1.f};
constexpr glm::vec4 kGrid{1.f, 1.f, 1.f, 0.18f};

// `pivot` is the point of the quad that lands on `pos`: the lower left corner by default, the
// middle with {0.5, 0.5}.
engine::Image& Quad(engine::Transform& parent, const char* name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
                    glm::vec2 pivot = {0.f, 0.f}) {
    engine::RectTransform& rt = engine::RectTransform::Create(parent, name, {0.f, 0.f}, pos, size);
    rt.pivot = pivot;
    auto& img = rt.gameObject().AddComponent<engine::Image>();
    img.color = color;
    img.raycastTarget = false;
    return img;
}

// Returns the text so that a caller can still set wrapping or weight on it.
engine::Text& Words(engine::Transform& parent, const char* name, glm::vec2 pos, glm::vec2 size, const std::string& s,
                    int fontSize, glm::vec4 color, engine::TextAnchor align, glm::vec2 pivot) {
    engine::RectTransform& rt = engine::RectTransform::Create(parent, name, {0.f, 0.f}, pos, size);
    rt.pivot = pivot;
    auto& text = rt.gameObject().AddComponent<engine::Text>();
    text.SetText(s);
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = align;
    text.raycastTarget = false;
    return text;
}

// The chart's plate, as the page's template paints it, and the levels' bands over it.
constexpr glm::vec3 kPlate{0.10f, 0.09f, 0.08f};
// Neighbouring levels differ in tint. The bands and the fill under the line both take it from
// here, so that they agree.
float BandAlpha(int level) { return level % 2 ? 0.07f : 0.03f; }

std::string Percent(double v) { return fmt::format("{}%", static_cast<int>(std::lround(v * 100))); }

std::string LevelName(int level) { return Pick(fmt::format("第{}关", level + 1), fmt::format("Level {}", level + 1)); }

}  // namespace

const engine::MethodTable& ReviewPanel::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ReviewPanel>({
        {"Back", &ReviewPanel::Back},
        {"Older", &ReviewPanel::Older},
        {"Newer", &ReviewPanel::Newer},
    });
    return table;
}

// A Ref added to the class needs its own line here, or the remapper does not see it.
void ReviewPanel::VisitRefs(engine::RefRemapper& r) {
    r.Visit(chart);
    r.Visit(heading);
    r.Visit(summary);
    r.Visit(costliest);
    r.Visit(rivalTitle);
    r.Visit(pageText);
    for (auto& l : rivalLines) r.Visit(l);
    r.Visit(older);
    r.Visit(newer);
}

void ReviewPanel::Open(const DuelRecord& record) {
    // The slot is filled before the page is created, because Awake reads it while the page is
    // being made.
    Pending() = record;
    UiManager::instance()->CreatUi("ReviewUI");
}

// False means the file did not load and no page was asked for. True says only that the page was
// asked for: the review itself may still fail and show its error.
bool ReviewPanel::OpenFile(const std::filesystem::path& file) {
    std::string why;
    auto record = DuelRecord::Load(engine::PathUtf8(file), why);
    if (!record) {
        engine::Log::Warningf("[review] {} is not a record: {}", engine::PathUtf8(file), why);
        return false;
    }
    Open(*record);
    return true;
}

void ReviewPanel::OpenLastGame() {
    if (!Recorder::Current().racks.empty()) Open(Recorder::Current());
}

void ReviewPanel::Install() {
    // The result is dropped here, so a file that does not load leaves only the warning in the log.
    RecordsPanel::onReview = [](const std::filesystem::path& file) { OpenFile(file); };
    Replayer::onWatchEnded = [](const DuelRecord& record) { Open(record); };
}

void ReviewPanel::Back() { UiManager::instance()->CloseUiByName("ReviewUI"); }

void ReviewPanel::Awake() {
    std::optional<DuelRecord>& pending = Pending();
    if (pending) {
        review_ = DuelReview::Of(*pending);
        const RulesTable::Mode* mode = RulesTable::FindMode(pending->rules);
        // Rules missing from the table show by their raw name; an unknown rival is simply left
        // out.
        subtitle_ = mode ? Pick(mode->zhName, mode->enName) : pending->rules;
        if (const DuelRules::Rival* rival = RulesTable::FindRival(pending->rival))
            subtitle_ += " · " + Pick(rival->zhName, rival->enName);
        if (!pending->daily.empty()) subtitle_ += Pick(" · 每日挑战 ", " · daily ") + pending->daily;
        // Emptied once used, so a page created without Open shows the message below and not an
        // earlier game.
        pending.reset();
    } else {
        review_.error = "no game to review";
    }
    Draw();
}

void ReviewPanel::Draw() {
    const DuelReview::Result& r = review_;
    // `ok` is also false when Awake had no record, as that is the default of a Result.
    if (!r.ok) {
        engine::Log::Infof("[review] no review: {}", r.error);
        if (heading) heading->SetText(subtitle_);
        if (summary) summary->SetText(Pick("这一局无法复盘", "This game cannot be reviewed"));
        if (costliest) costliest->SetText(r.error);
        if (rivalTitle) rivalTitle->gameObject().SetActive(false);
        // With no review the list of moves is empty, so this hides the rows and both page buttons.
        ShowRivalPage();
        return;
    }
    // `finished` is asked first, so a game broken off is not called lost.
    const std::string outcome = !r.finished ? Pick("未完", "unfinished")
                                : r.won     ? Pick("胜利", "won")
                                            : Pick("失败", "lost");
    if (heading) heading->SetText(subtitle_ + " · " + outcome);

    // Indexed by the value of Mark: Best 0, Fine 1, Costly 2. Reordering that enum would swap the
    // figures in the summary.
    int counts[3] = {0, 0, 0};
    const DuelReview::Step* worst = nullptr;
    for (const DuelReview::Step& s : r.steps) {
        if (!s.player) continue;
        ++counts[static_cast<int>(s.mark)];
        // The strict comparison keeps the earliest of equally costly choices. `worst` stays null
        // when the player made no decision.
        if (!worst || s.best - s.chosen > worst->best - worst->chosen) worst = &s;
    }
    if (summary)
        summary->SetText(Pick(
            fmt::format("开局胜率 {} · 最好 {} · 还行 {} · 吃亏 {}", Percent(r.start), counts[0], counts[1], counts[2]),
            fmt::format("Start {} · best {} · fine {} · costly {}", Percent(r.start), counts[0], counts[1],
                        counts[2])));
    if (costliest) {
        if (!worst || worst->best - worst->chosen < DuelReview::kBest) {
            costliest->SetText(Pick("每一步都是最好的选择", "Every choice was the best there was"));
        } else {
            // Percentage points, not a ratio: best 0.62 against chosen 0.50 gives 12.
            const int points = static_cast<int>(std::lround((worst->best - worst->chosen) * 100));
            costliest->SetText(Pick(fmt::format("最亏的一步：{}，你{}（胜率 −{}%）；更好的是{}",
                                                LevelName(worst->level), DuelReview::ChoiceText(worst->choice, false),
                                                points, DuelReview::AdviceText(worst->bestChoice, false)),
                                    fmt::format("Costliest: {}, you {} (−{}% chance); better: {}",
                                                LevelName(worst->level), DuelReview::ChoiceText(worst->choice, true),
                                                points, DuelReview::AdviceText(worst->bestChoice, true))));
        }
    }

    engine::RectTransform* area = chart.Get();
    if (area && !r.steps.empty()) {
        engine::Transform& t = area->transform();
        const glm::vec2 size = area->sizeDelta;
        const size_t n = r.steps.size();
        // n moves make n + 1 points, from 0 at the left edge to n at the right. With a width of
        // 800 and 4 moves, x(1) is 200 and x(4) is 800.
        auto x = [&](size_t i) { return size.x * static_cast<float>(i) / static_cast<float>(n); };
        auto y = [&](double v) { return size.y * static_cast<float>(std::clamp(v, 0.0, 1.0)); };
        // Point 0 is the chance before any move; point i is the chance after move i - 1 of the
        // list.
        auto value = [&](size_t i) { return i == 0 ? r.start : r.steps[i - 1].after; };
        // The levels as bands, each named at its top.
        size_t from = 0;
        // Runs up to n itself so that the last band is closed too. Levels 0, 0, 1 give one band
        // from point 0 to 2 and another from 2 to 3.
        for (size_t i = 1; i <= n; ++i) {
            const int level = r.steps[i - 1].level;
            // `i < n` has to come first: at i == n there is no next step to read.
            if (i < n && r.steps[i].level == level) continue;
            const float x0 = x(from), x1 = x(i);
            Quad(t, "Band", {x0, 0.f}, {x1 - x0, size.y}, glm::vec4(1.f, 1.f, 1.f, BandAlpha(level)));
            if (from > 0) Quad(t, "LevelEdge", {x0 - 2.f, 0.f}, {4.f, size.y + 40.f}, glm::vec4(1.f, 1.f, 1.f, 0.45f));
            // A narrow band (a level of a few moves) takes the short name.
            const std::string name = x1 - x0 < 130.f && English() ? fmt::format("L{}", level + 1) : LevelName(level);
            // The text box is at least 60 wide even where the band is narrower, and wrapping is
            // off, so the name stays on one line.
            Words(t, "LevelName", {x0 + 8.f, size.y + 4.f}, {std::max(x1 - x0 - 8.f, 60.f), 44.f}, name, 28,
                  glm::vec4(0.95f, 0.78f, 0.35f, 1.f), engine::TextAnchor::MiddleLeft, {0.f, 0.f})
                .wrap = false;
            from = i;
        }
        // 0, 50 and 100 per cent.
        for (double v : {0.0, 0.5, 1.0}) {
            // Lowered by half its thickness, so the line is centred on its value.
            Quad(t, "Grid", {0.f, y(v) - 1.f}, {size.x, 2.f}, kGrid);
            Words(t, "GridLabel", {-14.f, y(v)}, {110.f, 40.f}, Percent(v), 28, glm::vec4(1.f, 1.f, 1.f, 0.6f),
                  engine::TextAnchor::MiddleRight, {1.f, 0.5f});
        }
        // The chance as a step line over a faint fill: it holds until the next move.
        constexpr float kThick = 6.f;
        // Segment i holds value(i) across the width of move i, then rises or falls to value(i + 1)
        // at its right end.
        for (size_t i = 0; i < n; ++i) {
            const float x0 = x(i), x1 = x(i + 1), y0 = y(value(i)), y1 = y(value(i + 1));
            // Opaque and a little wider than its step, so neighbours meet with no seam.
            const glm::vec3 band = glm::mix(kPlate, glm::vec3(1.f), BandAlpha(r.steps[i].level));
            // Being opaque, the fill would hide the band's tint, so the tint is mixed in
            // beforehand: on level 0 the plate's red of 0.10 becomes 0.127 before the 14 per cent
            // of kFineColor.
            Quad(t, "Fill", {x0, 0.f}, {x1 - x0 + 1.f, y0},
                 glm::vec4(glm::mix(band, glm::vec3(ReviewPanel::kFineColor), 0.14f), 1.f));
            // Runs on by half a thickness to reach the outer edge of the riser, which closes the
            // corner.
            Quad(t, "Run", {x0, y0 - kThick / 2}, {x1 - x0 + kThick / 2, kThick}, kLine);
            // Starts at the lower of the two heights, so it serves rises and falls alike. From 200
            // to 260 it covers 197 to 263; with equal heights it is just a square within the line.
            Quad(t, "Rise", {x1 - kThick / 2, std::min(y0, y1) - kThick / 2}, {kThick, std::abs(y1 - y0) + kThick},
                 kLine);
        }
        // A mark on every move: the player's by how good a choice it was, the rival's small.
        engine::Sprite* tick = engine::Resources::Load<engine::Sprite>("Icon/Check");
        engine::Sprite* ring = engine::Resources::Load<engine::Sprite>("Icon/Ring");
        // Marks shrink as moves crowd together, within limits: a width of 800 gives 32 for 40
        // moves, 44 for 10 and 26 for 100.
        const float dot = std::clamp(size.x / static_cast<float>(n) * 1.6f, 26.f, 44.f);
        for (size_t i = 1; i <= n; ++i) {
            const DuelReview::Step& s = r.steps[i - 1];
            // The height shows the chance once the outcome is known, while the mark judges the
            // choice by what was known before it. A best choice can therefore sit at the foot of a
            // drop.
            const glm::vec2 at{x(i), y(s.after)};
            if (!s.player) {
                Quad(t, "Rival", at, {dot * 0.4f, dot * 0.4f}, ReviewPanel::kRivalColor, {0.5f, 0.5f});
                continue;
            }
            switch (s.mark) {
                case DuelReview::Mark::Best: {
                    engine::Image& img = Quad(t, "Best", at, {dot, dot}, ReviewPanel::kBestColor, {0.5f, 0.5f});
                    img.sprite = tick;
                    img.preserveAspect = true;
                    break;
                }
                case DuelReview::Mark::Fine: {
                    // Rings inside one another: a thin one is lost against the line.
                    for (float k : {1.f, 0.8f, 0.6f}) {
                        // A dot of 40 gives rings of 40, 32 and 24 around the same centre.
                        engine::Image& img = Quad(t, k == 1.f ? "Fine" : "FineInner", at, {dot * k, dot * k},
                                                  ReviewPanel::kFineColor, {0.5f, 0.5f});
                        img.sprite = ring;
                        img.preserveAspect = true;
                    }
                    break;
                }
                case DuelReview::Mark::Costly: {
                    engine::Image& img = Quad(t, "Costly", at, {dot, dot}, ReviewPanel::kCostlyColor, {0.5f, 0.5f});
                    // The sign is a child of the square, so half a dot each way from the square's
                    // corner puts it in the middle.
                    Words(img.transform(), "Bang", {dot / 2, dot / 2}, {dot, dot}, "!", static_cast<int>(dot * 0.8f),
                          glm::vec4(1.f), engine::TextAnchor::MiddleCenter, {0.5f, 0.5f})
                        .bold = true;
                    break;
                }
            }
        }
    }
    // The newest of the rival's moves first would hide how the game began: oldest first.
    page_ = 0;
    ShowRivalPage();
}

// Gathers the rival's moves afresh from the review, so `page_` is the only state between page
// turns.
void ReviewPanel::ShowRivalPage() {
    std::vector<const DuelReview::Step*> moves;
    if (review_.ok)
        for (const DuelReview::Step& s : review_.steps)
            if (!s.player) moves.push_back(&s);
    const int total = static_cast<int>(moves.size());
    // Division rounded up: 12 moves at 5 a page make 3 pages. No moves would give 0, so at least
    // one page is kept for the clamp below.
    const int pages = std::max(1, (total + kLines - 1) / kLines);
    page_ = std::clamp(page_, 0, pages - 1);
    for (int i = 0; i < kLines; ++i) {
        const int k = page_ * kLines + i;
        engine::Text* line = rivalLines[static_cast<size_t>(i)].Get();
        if (!line) continue;
        // Rows past the end are hidden: the third page of 12 moves shows 11 and 12 and hides three
        // rows.
        line->gameObject().SetActive(k < total);
        if (k < total)
            line->SetText(fmt::format("{}. {} · {}", k + 1, LevelName(moves[static_cast<size_t>(k)]->level),
                                      DuelReview::RivalLine(moves[static_cast<size_t>(k)]->rival, English())));
    }
    // Left blank when there are no moves, since the range would otherwise read 1–0.
    if (pageText)
        pageText->SetText(total == 0 ? ""
                                     : Pick(fmt::format("第{}–{}步，共{}步", page_ * kLines + 1,
                                                        std::min(total, (page_ + 1) * kLines), total),
                                            fmt::format("{}–{} of {}", page_ * kLines + 1,
                                                        std::min(total, (page_ + 1) * kLines), total)));
    // The list runs oldest first, so older moves lie on lower pages.
    if (older) older->SetActive(page_ > 0);
    if (newer) newer->SetActive(page_ + 1 < pages);
}

void ReviewPanel::Older() {
    // May step below 0; ShowRivalPage clamps it before use.
    --page_;
    ShowRivalPage();
}

void ReviewPanel::Newer() {
    // Likewise clamped to the last page by ShowRivalPage.
    ++page_;
    ShowRivalPage();
}
