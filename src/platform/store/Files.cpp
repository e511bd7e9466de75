// Whole-file reads; atomic replacement through a temporary file, flushes and a rename.
#include "platform/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include "platform/web/WebStorage.h"
#endif

namespace lb {
namespace fs = std::filesystem;

// Reads files whole and replaces them by way of a temporary file. A replacement keeps a fixed
// order: create the temporary beside the target, write, flush, close, rename, flush the folder.
// Renaming before the flush could let a power cut leave the real name on data that never reached
// the disk. RemoveStaleTemporaries clears what killed writes left, so it must not run while
// another write to the same path is under way.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

namespace {

/// Flushes the folder's entries, so that a rename into it survives a power cut. File systems that cannot
/// flush a folder (EINVAL) keep their entries some other way.
bool FlushFolder(const fs::path& folder) {
    const std::string name = folder.empty() ? "." : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
    // close may change errno, and the caller builds its message from it.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return flushed;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const fs::path target(path);
    std::error_code ec;
    // The result is not checked here: if the folder is still missing, mkostemp fails and the error
    // is reported as "open".
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path + ".tmp.XXXXXX";
    bool created = false;
    auto fail = [&](const char* step) {
        error = std::string(step) + ": " + std::strerror(errno);
        if (created) ::unlink(tmp.c_str());
        return false;
    };
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail("open");
    created = true;
    ::fchmod(fd, 0644);
    std::size_t done = 0;
    // write may take only part of the bytes: if the first call stores 4096 of 10000, the next
    // starts at offset 4096.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so one is supplied for the message.
            if (n == 0) errno = EIO;
            ::close(fd);
            return fail("write");
        }
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("flush");
    }
    if (::close(fd) != 0) return fail("close");
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    created = false;  // the temporary file is the real one now
    if (!FlushFolder(target.parent_path())) return fail("flush the folder");
#ifdef __EMSCRIPTEN__
    SyncWebSaves();  // the browser's folder is in memory until it is copied to IndexedDB
#endif
    return true;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& path) {
    std::vector<std::string> failures;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string stem = target.filename().string() + ".tmp";
    std::vector<fs::path> stale;
    std::error_code ec;
    // Matches are collected first and removed afterwards, so the folder does not change under the
    // iterator.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "prefs.json" this takes "prefs.json.tmp" and "prefs.json.tmp.a1b2c3", but not
        // "prefs.json.tmpl".
        if (name == stem || name.starts_with(stem + ".")) stale.push_back(it->path());
    }
    for (const fs::path& p : stale) {
        std::error_code removed;
        fs::remove_all(p, removed);
        if (removed) failures.push_back(p.string() + ": " + removed.message());
    }
    return failures;
}

}  // namespace lb
