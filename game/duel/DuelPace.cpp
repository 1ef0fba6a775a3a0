/*
 * One flag for the whole process sets the pace: with it on, Seconds(3) gives 1.5.
 */
#include "game/duel/DuelPace.h"

namespace {
bool quickTurns = false;
}

float DuelPace::Factor() { return quickTurns ? 0.5f : 1.f; }
bool DuelPace::Quick() { return quickTurns; }
void DuelPace::SetQuick(bool quick) { quickTurns = quick; }
