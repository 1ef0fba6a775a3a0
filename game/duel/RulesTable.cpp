#include "game/duel/RulesTable.h"

const std::vector<DuelRules::Rival>& RulesTable::Rivals() {
    static const std::vector<DuelRules::Rival> rows{
        // Fair duel's rival, tuned with the balance model.
        {"steady", "每关看一次杯：毒多于水时才看，看到毒就放回",
         "Looks at his pick once a level when poison outnumbers water, and puts poison back", 1, 1, "老练", "Steady",
         0.f},
        // Two looks and the smaller margin: the hardest; he hesitates as his odds worsen.
        {"cautious", "每关看两次杯，毒杯不比清水少就看，越险越犹豫",
         "Looks twice a level, whenever poison is as likely as water; hesitates as the odds worsen", 2, 0, "谨慎",
         "Cautious", 2.f},
        // No look at all: the easiest.
        {"gambler", "从不看杯，伸手就喝", "Never looks: reaches for a cup and drinks", 0, 0, "赌徒", "Gambler", 0.f},
    };
    return rows;
}

const std::vector<RulesTable::Mode>& RulesTable::Modes() {
    static const std::vector<Mode> rows{
        {DuelRules{}, "经典", "Classic", "标准规则：每轮你先喝，道具点一下就补",
         "The standard rules: you drink first, items refill at a tap"},
        // Tuned with the balance model (tools/balance) for a close game between a careful
        // player and the rival, and a poor one for a player who picks at random.
        {DuelRules{.name = "fair",
                   .alternateFirstDrinker = true,
                   .rivalOpensLevel = true,
                   .itemsOnWatchedAd = true,
                   .adLoupesPerLevel = 1,
                   .adBandagesPerLevel = 0,
                   .passesPerGame = 1,
                   .rival = Rivals().front()},
         "公平对决", "Fair duel", "轮流先喝 · 对手也会看杯 · 一局一次，用绷带换他先喝",
         "Turns alternate · the rival looks too · once a game, your bandage makes him go first"},
    };
    return rows;
}

const RulesTable::Mode* RulesTable::FindMode(std::string_view name) {
    for (const Mode& m : Modes())
        if (m.rules.name == name) return &m;
    return nullptr;
}

const std::vector<RulesTable::Level>& RulesTable::Levels() {
    static const std::vector<Level> rows{
        {.cupsLow = 3, .cupsHigh = 4, .pips = 2, .bandageCap = 0},
        {.cupsLow = 3, .cupsHigh = 4, .pips = 4, .bandageCap = 4},
        {.cupsLow = 4, .cupsHigh = 5, .pips = 6, .bandageCap = 6},
    };
    return rows;
}

const RulesTable::Level* RulesTable::LevelAt(int level) {
    if (level < 0 || level > LastLevel()) return nullptr;
    return &Levels()[static_cast<size_t>(level)];
}

const DuelRules::Rival* RulesTable::FindRival(std::string_view name) {
    for (const DuelRules::Rival& r : Rivals())
        if (r.name == name) return &r;
    return nullptr;
}
