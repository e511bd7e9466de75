// Atomic file replacement: the order of flushes and the rename, seen by standing in for the system calls.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/store/Files.h"
#include "support/TestSupport.h"

namespace {
bool recording = false;
std::vector<std::string> calls;

std::string PathOf(int fd) {
    char link[64], target[PATH_MAX] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, std::size_t(n)) : "?";
}
}  // namespace

// This test program's own fsync and rename: they note the call, then make it.
extern "C" int fsync(int fd) {
    if (recording) {
        struct stat st {};
        fstat(fd, &st);
        calls.push_back(std::string(S_ISDIR(st.st_mode) ? "flush folder " : "flush file ") + PathOf(fd));
    }
    return int(syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) {
    if (recording) calls.push_back(std::string("rename ") + from + " -> " + to);
    return int(syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

namespace lb {
namespace {

TEST(Files, TheFolderIsFlushedAfterTheRenameSoAPowerCutKeepsTheNewFile) {
    test::TempDir dir;
    const std::string path = (dir.path() / "prefs.json").string();
    std::string error;
    calls.clear();
    recording = true;
    const bool written = WriteFileAtomically(path, "{}", error);
    recording = false;
    ASSERT_TRUE(written) << error;
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].rfind("flush file " + path + ".tmp.", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1].rfind("rename " + path + ".tmp.", 0), 0u) << calls[1];
    EXPECT_EQ(calls[2], "flush folder " + dir.str());
    EXPECT_EQ(test::ReadFile(path), "{}");
}

}  // namespace
}  // namespace lb
