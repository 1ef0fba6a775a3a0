/*
 * Finds folders by trying candidates from the most explicit to the most general and returning the
 * first that qualifies. An empty path stands for "not found" between the helpers, which is how a
 * failed lookup falls through to the next candidate. The asset search starts from the executable's
 * folder and goes straight to the built-in path when that is unknown. Nothing here creates a
 * folder.
 */
#include "engine/platform/PlatformPaths.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>

#include <string>
#endif

namespace engine {
namespace {

#ifdef _WIN32
// Windows keeps its environment in UTF-16; the narrow copy loses non-ANSI names.
std::filesystem::path EnvPath(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}
#else
std::filesystem::path EnvPath(const char* name) {
    // A variable set to nothing gives the same empty path as an unset one, so callers test only
    // empty().
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}
#endif

}  // namespace

std::filesystem::path PlatformPaths::DataDir(const std::string& appFolder) {
#if defined(__EMSCRIPTEN__)
    (void)appFolder;
    return "/prefs";
#elif defined(_WIN32)
    if (auto appData = EnvPath(L"APPDATA"); !appData.empty()) return appData / appFolder;
    if (auto profile = EnvPath(L"USERPROFILE"); !profile.empty()) return profile / "AppData" / "Roaming" / appFolder;
    return "." + appFolder;
#else
    // The XDG rules: a relative path in XDG_DATA_HOME is invalid and ignored.
    if (auto xdg = EnvPath("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / appFolder;
    if (auto home = EnvPath("HOME"); !home.empty()) return home / ".local/share" / appFolder;
    // Relative to the working directory: "Game" becomes ".Game" there.
    return "." + appFolder;
#endif
}

std::filesystem::path PlatformPaths::ExecutableDir() {
    std::error_code ec;
#if defined(_WIN32)
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        // A result as long as the buffer means the path was cut short, so the buffer doubles and
        // the call repeats. A shorter result leaves out the terminator, and the resize drops the
        // unused tail.
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return std::filesystem::path(buffer).parent_path();
#elif defined(__EMSCRIPTEN__)
    return {};
#else
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
#endif
}

std::filesystem::path PlatformPaths::AssetsDir(const std::filesystem::path& fromExecutable,
                                               const std::filesystem::path& builtIn, const std::string& envVar) {
#ifdef _WIN32
    if (auto env = EnvPath(std::filesystem::path(envVar).wstring().c_str()); !env.empty()) return env;
#else
    // Taken without checking that it holds assets, so a mistyped folder is not replaced by a later
    // candidate.
    if (auto env = EnvPath(envVar.c_str()); !env.empty()) return env;
#endif
#ifdef __EMSCRIPTEN__
    (void)fromExecutable;
    (void)builtIn;
    return "/assets";
#else
    std::error_code ec;
    // Asks for a "Music" folder inside, so an unrelated "assets" folder on the way up is passed
    // over. With the error code, a folder that cannot be read counts as a no instead of throwing.
    auto holdsAssets = [&ec](const std::filesystem::path& dir) {
        return std::filesystem::is_directory(dir / "Music", ec);
    };
    const auto exe = ExecutableDir();
    if (exe.empty()) return builtIn;
    if (const auto installed = (exe / fromExecutable).lexically_normal(); holdsAssets(installed)) return installed;
    // From /src/build/bin this tries /src/build/bin/assets, /src/build/assets and /src/assets. The
    // root must end the walk, because its parent is itself.
    for (auto dir = exe; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (holdsAssets(dir / "assets")) return dir / "assets";
    return builtIn;
#endif
}

}  // namespace engine
