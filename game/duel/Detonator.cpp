/*
 * Firing sets the flag at once, while the judgment waits for the end of the push.
 */
#include "game/duel/Detonator.h"

#include "engine/tween/Tweens.h"
#include "game/duel/DuelPace.h"
#include "game/duel/LevelMgr.h"

const engine::MethodTable& Detonator::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Detonator>({{"Explode", &Detonator::Explode}});
    return table;
}

void Detonator::Explode() {
    if (boom) {
        // Axis 2 is z; the push lasts 0.5 s, or 0.25 s with quick turns.
        engine::Tweens::LocalMoveAxis(boom->transform(), 2, -0.003f, DuelPace::Seconds(0.5f)).OnComplete([] {
            LevelMgr::instance()->BoomDetermination();
        });
    }
    isBoom = true;
}
