/*
 * Writes a file by way of a temporary sibling, using function pointers that Use must install
 * before the first Write; until then Write logs an error and returns false.
 */
#include "engine/assets/AtomicFile.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

AtomicFile::System& Installed() {
    static AtomicFile::System system;
    return system;
}

}  // namespace

void AtomicFile::Use(System system) { Installed() = system; }

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view text) {
    const System& system = Installed();
    if (!system.writeFlushed || !system.replace) {
        Log::Errorf("AtomicFile: no file system handed in (FileSync::Install); {} not written", file.string());
        return false;
    }
    std::filesystem::path tmp = file;
    // Appended to the whole name, so prefs.json becomes prefs.json.tmp in the same folder.
    tmp += ".tmp";
    // Only a complete file replaces the old one.
    if (system.writeFlushed(tmp, text) && system.replace(tmp, file)) return true;
    // The error code overload keeps a missing .tmp from throwing.
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return false;
}

bool AtomicFile::Lasting() {
    const System& system = Installed();
    return !system.lasting || system.lasting();
}

}  // namespace engine
