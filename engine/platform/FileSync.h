#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// The operating system's part of replacing a file whole: writing a file and waiting for
// the disk, and putting it in another's place in one step (then the folder's entry, and
// in the browser the lasting storage). AtomicFile runs the steps; the program hands these
// to it at start.
class FileSync {
public:
    // Hands the steps below to AtomicFile.
    static void Install();
    // Writes `text` to `file` (made or emptied first) and returns once it is on the disk.
    static bool WriteFlushed(const std::filesystem::path& file, std::string_view text);
    // Puts `from` in `to`'s place in one step, replacing it; then the folder's entry goes
    // to the disk and, in the browser, the folder to IndexedDB.
    static bool Replace(const std::filesystem::path& from, const std::filesystem::path& to);
    // False in the browser when the stored data could not be read at start (web/prefs.js):
    // the lasting copy must then not be replaced with this visit's.
    static bool Lasting();
};

}  // namespace engine
