#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where this platform keeps the player's data and finds the game's assets.
struct PlatformPaths {
    // The game's folder `appFolder` under the platform's place for it. Linux:
    // $XDG_DATA_HOME/<appFolder> (else ~/.local/share/<appFolder>); Windows:
    // %APPDATA%\<appFolder>; the browser: /prefs, the folder kept in IndexedDB.
    static std::filesystem::path DataDir(const std::string& appFolder);
    // The environment variable `envVar` when set; else the installed tree at `fromExecutable` relative to
    // the executable's folder; else the nearest "assets" folder beside the executable or
    // above it (a source tree above a build, or the Windows folder); else `builtIn` (the
    // tree the program was built from). The browser has them preloaded at /assets.
    static std::filesystem::path AssetsDir(const std::filesystem::path& fromExecutable,
                                           const std::filesystem::path& builtIn, const std::string& envVar);
    // The folder holding the running executable; empty when it cannot be told.
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
