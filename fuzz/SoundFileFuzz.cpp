// A sound file the game loads (.wav or .ogg): the header reader takes or refuses it, and
// a clip it takes decodes (whole, or streamed as music is) within what the file holds.
#include <vector>

#include "FuzzInput.h"
#include "engine/media/AudioClip.h"
#include "engine/media/ClipReader.h"
#include "engine/media/ClipSamples.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool ogg = size >= 4 && data[0] == 'O' && data[1] == 'g' && data[2] == 'g' && data[3] == 'S';
    const auto file = fuzz::WriteScratch(ogg ? "sound.ogg" : "sound.wav", data, size);
    std::string error;
    auto clip = engine::AudioClip::ReadFile(file, error);
    if (!clip) return 0;
    fuzz::Require(clip->samples() >= 0 && clip->channels() > 0 && clip->frequency() > 0, "a clip of no shape");
    auto samples = std::make_shared<engine::ClipSamples>(*clip);
    if (!samples->Load(error)) return 0;
    if (!samples->streamed()) {
        // Even resampled from 1 Hz, a clip cannot be more than the mix rate per byte held.
        fuzz::Require(samples->pcm().size() <= (size + 1) * static_cast<size_t>(engine::ClipSamples::kRate),
                      "more samples than the file can hold");
    }
    auto reader = engine::ClipReader::Open(samples, error);
    if (!reader) return 0;
    std::vector<float> block(4096);
    // Reading stops at the end; a bounded number of blocks keeps each input quick.
    for (int i = 0; i < 64 && reader->Read(block.data(), block.size()) > 0; ++i) {
    }
    return 0;
}
