/*
 * Holds the fixed table of rivals, looked up by exact name, and scales a rival's hesitation to the
 * standing mix.
 */
#include "game/rival/RivalPersona.h"

const std::vector<RivalPersona>& RivalPersona::All() {
    // The first row is what Default returns, so the order matters.
    static const std::vector<RivalPersona> all = {
        {"steady", "老练", "Steady", "每关看一次杯，毒杯多于清水时才看",
         "Looks once a level, when poison outnumbers water", 1, 1, 0.f},
        {"cautious", "谨慎", "Cautious", "每关看两次杯，毒杯不比清水少就看，越险越犹豫",
         "Looks twice a level, whenever poison is as likely as water; hesitates as the odds worsen", 2, 0, 2.f},
        {"gambler", "赌徒", "Gambler", "从不看杯，伸手就喝", "Never looks: reaches for a cup and drinks", 0, 0, 0.f},
    };
    return all;
}

// Null for an unknown name; a found pointer stays valid, as the table is static.
const RivalPersona* RivalPersona::Find(const std::string& name) {
    for (const RivalPersona& p : All())
        if (name == p.name) return &p;
    return nullptr;
}

const RivalPersona& RivalPersona::Default() { return All().front(); }

float RivalPersona::HesitationFor(float hesitation, int water, int poison) {
    const int standing = water + poison;
    // Also keeps the division below from a zero total. Worst 2 seconds, 1 water, 3 poison: 1.5
    // seconds.
    if (standing <= 0 || hesitation <= 0.f) return 0.f;
    return hesitation * static_cast<float>(poison) / static_cast<float>(standing);
}

std::string RivalPersona::Names() {
    std::string names;
    for (const RivalPersona& p : All()) names += (names.empty() ? "" : ", ") + std::string(p.name);
    return names;
}
