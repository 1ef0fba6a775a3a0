/*
 * Polls two flags: one starts the game, the other hands `b` to npcCtrl if both references are set.
 */
#include "game/duel/TestScirpts.h"

#include "game/duel/LevelMgr.h"
#include "game/duel/NPCCtrl.h"

void TestScirpts::Update() {
    if (InitBoom) {
        InitBoom = false;
        LevelMgr::instance()->StartGame();
    }
    if (isPut) {
        isPut = false;
        if (npcCtrl && b) npcCtrl->IsBtn(b->transform(), *b);
    }
}
