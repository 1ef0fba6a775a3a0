#include "game/modes/ResultCard.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/duel/DuelRules.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/RulesTable.h"
#include "game/modes/ModeText.h"
#include "game/modes/PlayOptions.h"
#include "game/review/ReviewPanel.h"

namespace {
struct Pending {
    GameRecord game;
    std::string mode;
    // The run it belongs to: a card never outlives its world.
    const engine::World* world = nullptr;
};
std::optional<Pending>& Waiting() {
    static std::optional<Pending> pending;
    return pending;
}
}  // namespace

const engine::MethodTable& ResultCard::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ResultCard>({
        {"PlayAgain", &ResultCard::PlayAgain},
        {"Review", &ResultCard::Review},
        {"Close", &ResultCard::Close},
    });
    return table;
}

void ResultCard::VisitRefs(engine::RefRemapper& r) {
    r.Visit(_Card);
    r.Visit(_Reached);
    r.Visit(_Cups);
    r.Visit(_Best);
}

void ResultCard::Arm(const GameRecord& game, const std::string& mode) {
    Waiting() = Pending{game, mode, &engine::World::Current()};
}
bool ResultCard::Armed() { return Waiting().has_value() && Waiting()->world == &engine::World::Current(); }

std::string ResultCard::ReachedLine(const GameRecord& g) {
    const int levels = RulesTable::LastLevel() + 1;
    return ModeText::Pick(fmt::format("你闯到了第{}关（共{}关）", g.level + 1, levels),
                          fmt::format("You reached level {} of {}", g.level + 1, levels));
}

std::string ResultCard::CupsLine(const GameRecord& g) {
    return ModeText::Pick(fmt::format("喝了{}杯 · 躲过毒药{}次", g.cupsDrunk, g.poisonDodged),
                          fmt::format("{} {} drunk · {} {} dodged", g.cupsDrunk, g.cupsDrunk == 1 ? "cup" : "cups",
                                      g.poisonDodged, g.poisonDodged == 1 ? "poison" : "poisons"));
}

std::string ResultCard::BestLine(const Results::Tally& t) {
    const int best = t.bestLevel > 0 ? t.bestLevel : 1;
    return ModeText::Pick(fmt::format("最好成绩：第{}关 · 连胜{}（最多{}）", best, t.streak, t.bestStreak),
                          fmt::format("Best: level {} · win streak {} (best {})", best, t.streak, t.bestStreak));
}

void ResultCard::Start() {
    std::optional<Pending>& pending = Waiting();
    if (!Armed()) pending.reset();
    if (_Card) _Card->SetActive(pending.has_value());
    if (!pending) return;
    mode_ = pending->mode;
    if (_Reached) _Reached->SetText(ReachedLine(pending->game));
    const std::string verified = Results::VerifiedLine();
    if (_Cups) _Cups->SetText(CupsLine(pending->game) + (verified.empty() ? "" : " · " + verified));
    if (_Best) _Best->SetText(BestLine(Results::Of(mode_)));
    // Shown once: the next visit to the menu is the plain menu again.
    pending.reset();
}

void ResultCard::Close() {
    if (_Card) _Card->SetActive(false);
}

void ResultCard::PlayAgain() {
    Close();
    // The same mode as the game just lost; the menu's start follows on the same tap, and
    // the duel begins without its own start button.
    if (DuelRules::FromName(mode_)) PlayOptions::SetRules(mode_);
    LevelMgr::startAtOnce = true;
}

void ResultCard::Review() {
    // The card stays behind the page, so Back comes to it again.
    ReviewPanel::OpenLastGame();
}
