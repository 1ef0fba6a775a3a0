/*
 * Issues voice numbers from one shared atomic counter that starts above kNoVoice.
 */
#include "engine/media/AudioBackend.h"

#include <atomic>

namespace engine {

AudioBackend::Voice AudioBackend::NewVoice() {
    static std::atomic<Voice> next{1};
    return next++;
}

}  // namespace engine
