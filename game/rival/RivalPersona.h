#pragma once
#include <string>
#include <vector>

// A Fair duel rival's character: how many magnifiers he carries a level, when he uses one
// and how long he hesitates before a pick. Each decides only on what he can count: the
// standing mix the presentation showed, and what his own magnifier told him. His tell,
// the hesitation, grows with his own odds of poison (the standing mix), never with what
// the hidden cup holds.
struct RivalPersona {
    const char* name;     // as --rival takes it
    const char* chinese;  // the menu's name
    const char* english;
    const char* lineZh;  // one line on how he plays
    const char* lineEn;
    int loupesPerLevel;
    // He looks only when the standing poison outnumbers the water by at least this much.
    int lookMargin;
    // Seconds of the duel's pace he hesitates when every standing cup may be poison; less
    // as his odds get better, none for a rival who never hesitates.
    float hesitation;

    // Today's Fair duel rival first.
    static const std::vector<RivalPersona>& All();
    static const RivalPersona* Find(const std::string& name);
    static const RivalPersona& Default();
    // The hesitation before a pick with this mix standing, for a rival whose worst is
    // `hesitation` seconds.
    static float HesitationFor(float hesitation, int water, int poison);
    // "steady, cautious, gambler".
    static std::string Names();
};
