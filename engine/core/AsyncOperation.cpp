/*
 * Counts frames down to a single completion; with a total of 4, the first step gives progress 0.25
 * and the fourth finishes.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

bool AsyncOperation::Step() {
    if (done_) return true;
    if (--framesLeft_ <= 0) {
        Finish();
    } else {
        progress_ = static_cast<float>(total_ - framesLeft_) / static_cast<float>(total_);
    }
    return done_;
}

void AsyncOperation::Finish() {
    if (done_) return;
    done_ = true;
    progress_ = 1.f;
    if (completed_) completed_();
}

}  // namespace engine
