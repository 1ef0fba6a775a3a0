// A video the game plays (.ogv, Ogg Theora): the headers are read or refused, and a clip
// that opens decodes frame by frame into a picture of the size it gave.
#include <vector>

#include "FuzzInput.h"
#include "engine/media/TheoraDecoder.h"
#include "engine/media/VideoClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::WriteScratch("video.ogv", data, size);
    std::string error;
    (void)engine::VideoClip::ReadFile(file, error);
    engine::TheoraDecoder decoder;
    if (!decoder.Open(file, error)) return 0;
    const auto& info = decoder.info();
    fuzz::Require(info.width > 0 && info.height > 0 && info.pictureX + info.width <= info.frameWidth &&
                      info.pictureY + info.height <= info.frameHeight,
                  "a picture outside its frame");
    // A huge picture is refused by the decoder; keep each input to a sane amount of memory.
    if (static_cast<int64_t>(info.width) * info.height > 4096 * 4096) return 0;
    std::vector<uint8_t> rgba(static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4);
    for (int i = 0; i < 8 && decoder.NextFrame(); ++i) decoder.ConvertToRgba(rgba.data());
    return 0;
}
