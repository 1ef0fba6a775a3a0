#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Replaces a file so that a crash or a power cut leaves either the old file or the new
// one, whole: the text goes to "<file>.tmp", is flushed to the disk, and then takes the
// old file's place in one step. In the browser the folder is then copied to its lasting
// storage. The operating system's steps come from engine/platform (FileSync::Install),
// handed in at start.
struct AtomicFile {
    struct System {
        // Writes a whole file and returns once it is on the disk.
        bool (*writeFlushed)(const std::filesystem::path& file, std::string_view text) = nullptr;
        // Puts `from` in `to`'s place in one step.
        bool (*replace)(const std::filesystem::path& from, const std::filesystem::path& to) = nullptr;
        // Whether what is written lasts past this run (below); none: it always does.
        bool (*lasting)() = nullptr;
    };
    static void Use(System system);

    // False when any step failed, or no system was handed in; the old file is then
    // unchanged and no .tmp is left.
    static bool Write(const std::filesystem::path& file, std::string_view text);
    // Whether what is written lasts past this run. False in the browser when the stored
    // data could not be read at start: nothing may then be written over it.
    static bool Lasting();
};

}  // namespace engine
