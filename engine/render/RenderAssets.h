#pragma once
#include <filesystem>
#include <memory>

namespace engine {

class Sprite;

// The asset kinds the renderer brings: pictures (.png, and .svg rasterised at the size
// the file declares), decoded into RGBA pixels without needing a window.
class RenderAssets {
public:
    // Registers the loaders with the resource store; safe to call more than once.
    static void Install();
    // Decodes one picture file; nullptr (and a log line) when it cannot be read.
    static std::unique_ptr<Sprite> LoadSprite(const std::filesystem::path& file);
};

}  // namespace engine
