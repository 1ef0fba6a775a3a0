/*
 * Sums the voices into one mono float block whenever the device asks. Mix clears the block, lets
 * MixVoice add each voice that is neither paused nor ended, then runs the limiter over the sum.
 * The control methods only set fields under the lock, and the next block picks them up. An ended
 * voice stays in the list, silent, until it is removed, so its state can still be asked for.
 */
#include "engine/media/VoiceMix.h"

#include <algorithm>

#include "engine/media/ClipReader.h"

namespace engine {
namespace {

// Samples read from a clip at a time; a device block is usually 1024.
constexpr size_t kScratch = 2048;

}  // namespace

VoiceMix::VoiceMix(int rate) : scratch_(kScratch), limiter_(rate) { voices_.reserve(32); }

VoiceMix::~VoiceMix() = default;

void VoiceMix::Add(Id id, std::unique_ptr<ClipReader> reader, float volume, bool loop, bool paused) {
    Voice v;
    v.id = id;
    v.reader = std::move(reader);
    // Both start equal, so a new voice begins at its full volume with no glide from another level.
    v.volume = v.applied = std::clamp(volume, 0.f, 1.f);
    v.loop = loop;
    v.paused = paused;
    std::lock_guard lock(mutex_);
    voices_.push_back(std::move(v));
}

std::unique_ptr<ClipReader> VoiceMix::Remove(Id id) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return nullptr;
    // Taken out first, because the last voice then moves into this slot. That changes the order of
    // the voices, which a sum does not depend on, but shifts no others.
    std::unique_ptr<ClipReader> reader = std::move(it->reader);
    *it = std::move(voices_.back());
    voices_.pop_back();
    return reader;
}

std::vector<std::unique_ptr<ClipReader>> VoiceMix::RemoveAll() {
    std::vector<std::unique_ptr<ClipReader>> readers;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) readers.push_back(std::move(v.reader));
    voices_.clear();
    return readers;
}

void VoiceMix::SetVolume(Id id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->volume = std::clamp(volume, 0.f, 1.f);
}

void VoiceMix::SetLoop(Id id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

void VoiceMix::SetPaused(Id id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->paused = paused;
}

void VoiceMix::Callback(void* self, uint8_t* stream, int bytes) {
    // The device counts bytes: 4096 of them are 1024 float samples.
    static_cast<VoiceMix*>(self)->Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
}

void VoiceMix::Mix(float* out, size_t frames) {
    std::fill(out, out + frames, 0.f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (!v.paused && !v.ended) MixVoice(v, out, frames);
    limiter_.Process(out, frames, 1);
}

void VoiceMix::MixVoice(Voice& v, float* out, size_t frames) {
    const float from = v.applied;
    // Going from 0 to 1 over 4 frames scales them by 0, 0.25, 0.5 and 0.75, and the next block
    // starts at 1. With no frames the loop never runs, so the step goes unused.
    const float step = (v.volume - from) / static_cast<float>(frames);
    size_t done = 0;
    bool rewound = false;
    while (done < frames) {
        const size_t want = std::min(frames - done, scratch_.size());
        const size_t got = v.reader->Read(scratch_.data(), want);
        for (size_t i = 0; i < got; ++i) out[done + i] += scratch_[i] * (from + step * static_cast<float>(done + i));
        done += got;
        // A full read does not tell whether the clip is over. If it ended exactly here, the next
        // read gives 0 and is handled as the end.
        if (got == want) {
            rewound = false;
            continue;
        }
        // The end of the clip: round again, unless it gave nothing even from the start.
        if (!v.loop || (rewound && got == 0)) {
            v.ended = true;
            break;
        }
        v.reader->Seek(0);
        rewound = true;
    }
    v.applied = v.volume;
}

size_t VoiceMix::size() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

bool VoiceMix::Has(Id id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

int64_t VoiceMix::PositionOf(Id id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->reader->position() : -1;
}

float VoiceMix::VolumeOf(Id id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->volume : -1.f;
}

bool VoiceMix::Streams(Id id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->reader->streams();
}

bool VoiceMix::Paused(Id id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->paused;
}

bool VoiceMix::Ended(Id id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->ended;
}

// Takes no lock itself: callers already hold the mutex, which is not recursive.
const VoiceMix::Voice* VoiceMix::Find(Id id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceMix::Voice* VoiceMix::Find(Id id) { return const_cast<Voice*>(static_cast<const VoiceMix*>(this)->Find(id)); }

}  // namespace engine
