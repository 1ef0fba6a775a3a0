#include "engine/platform/FileSync.h"

#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <unistd.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>

#include "engine/assets/AtomicFile.h"

namespace engine {
namespace {

#ifdef _WIN32
int OpenForWriting(const std::filesystem::path& file) {
    // Binary, or the C library would turn every "\n" into "\r\n".
    return ::_wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}
bool WriteSome(int fd, const char* data, size_t size, size_t& written) {
    const int n = ::_write(fd, data, static_cast<unsigned>(size > 1u << 30 ? 1u << 30 : size));
    if (n <= 0) return false;
    written = static_cast<size_t>(n);
    return true;
}
bool Flush(int fd) { return ::_commit(fd) == 0; }
bool Close(int fd) { return ::_close(fd) == 0; }
// rename() does not replace an existing file here; MoveFileEx does, and waits for the disk.
bool Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
void FlushFolder(const std::filesystem::path&) {}
#else
int OpenForWriting(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
}
bool WriteSome(int fd, const char* data, size_t size, size_t& written) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return false;
    written = static_cast<size_t>(n);
    return true;
}
bool Flush(int fd) { return ::fsync(fd) == 0; }
bool Close(int fd) { return ::close(fd) == 0; }
bool Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}
// The rename itself lasts only once the folder's entry is on the disk.
void FlushFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

}  // namespace

void FileSync::Install() { AtomicFile::Use({&FileSync::WriteFlushed, &FileSync::Replace, &FileSync::Lasting}); }

bool FileSync::WriteFlushed(const std::filesystem::path& file, std::string_view text) {
    const int fd = OpenForWriting(file);
    if (fd < 0) return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < text.size()) {
        size_t n = 0;
        ok = WriteSome(fd, text.data() + done, text.size() - done, n);
        done += n;
    }
    ok = ok && Flush(fd);
    return Close(fd) && ok;
}

bool FileSync::Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!Move(from, to)) return false;
    FlushFolder(to.parent_path());
#ifdef __EMSCRIPTEN__
    // The page copies the folder to IndexedDB when asked (web/prefs.js); not after a
    // failed read, when the copy would replace the stored record with this visit's.
    if (!Lasting()) return false;
    EM_ASM(if (Module.syncPrefs) Module.syncPrefs(););
#endif
    return true;
}

bool FileSync::Lasting() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT(return Module.prefsUnread ? 0 : 1;) != 0;
#else
    return true;
#endif
}

}  // namespace engine
