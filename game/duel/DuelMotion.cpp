/*
 * Holds one flag for the whole program, false until set.
 */
#include "game/duel/DuelMotion.h"

namespace {
bool reduced = false;
}  // namespace

bool DuelMotion::Reduced() { return reduced; }
void DuelMotion::SetReduced(bool value) { reduced = value; }
