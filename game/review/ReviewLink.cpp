/*
 * Passes a call made by the name "LastGame" on to the panel that opens that review.
 */
#include "game/review/ReviewLink.h"

#include "game/review/ReviewPanel.h"

const engine::MethodTable& ReviewLink::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ReviewLink>({{"LastGame", &ReviewLink::LastGame}});
    return table;
}

void ReviewLink::LastGame() { ReviewPanel::OpenLastGame(); }
