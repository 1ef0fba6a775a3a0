// A picture the game loads (.png through SDL_image): it loads with its own size or is
// refused, never read past.
#include "FuzzInput.h"
#include "engine/assets/Sprite.h"
#include "engine/render/RenderAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::WriteScratch("picture.png", data, size);
    if (auto sprite = engine::RenderAssets::LoadSprite(file))
        fuzz::Require(sprite->width() > 0 && sprite->height() > 0 &&
                          sprite->pixels().size() >= static_cast<size_t>(sprite->width()) * sprite->height() * 4,
                      "a picture with fewer pixels than its size");
    return 0;
}
