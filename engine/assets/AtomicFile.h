#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Replaces a file so that a crash or a power cut leaves either the old file or the new
// one, whole: the text goes to "<file>.tmp", is flushed to the disk, and then takes the
// old file's place in one step. In the browser the folder is then copied to its lasting
// storage.
struct AtomicFile {
    // False when any step failed; the old file is then unchanged and no .tmp is left.
    static bool Write(const std::filesystem::path& file, std::string_view text);
    // Whether what is written lasts past this run. False in the browser when the stored
    // data could not be read at start: nothing may then be written over it.
    static bool Lasting();
};

}  // namespace engine
