#include "platform/linux/ccPlatformPaths.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/CCCommon.h"

namespace tarra {

namespace {

void (*gAtomicWriteHook)(int) = nullptr;

constexpr const char* kTemporarySuffix = ".tmp-";

bool writeAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string ccXdgDirectory(const char* variable, const char* homeFallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const struct passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : "/tmp";
    }
    return std::string(home) + homeFallback;
}

bool ccMakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ccWriteFileAtomically(const std::string& path, const void* data, size_t length) {
    std::string temp = path + kTemporarySuffix + "XXXXXX";
    int fd = ::mkstemp(&temp[0]);
    if (fd < 0) {
        CCLog("cannot write %s: cannot create a temporary file (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    const size_t half = length / 2;
    bool ok = writeAll(fd, bytes, half);
    if (ok && gAtomicWriteHook) gAtomicWriteHook(0);
    ok = ok && writeAll(fd, bytes + half, length - half) && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && gAtomicWriteHook) gAtomicWriteHook(1);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        CCLog("cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const size_t slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void ccRemoveStaleTemporaryFiles(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    // The names mkstemp makes in ccWriteFileAtomically: the path, ".tmp-" and six characters.
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + kTemporarySuffix;
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string stale = directory + "/" + name;
        if (::unlink(stale.c_str()) == 0)
            CCLog("removed %s, left by a save that did not finish", stale.c_str());
    }
    ::closedir(dir);
}

std::string ccMoveFileAside(const std::string& path, const char* suffix) {
    for (int n = 1; n < 10000; ++n) {
        const std::string target = path + suffix + "-" + std::to_string(n);
        // link() never replaces an existing name, where rename() would.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) == 0) return target;
            const int error = errno;
            ::unlink(target.c_str());
            errno = error;
            return std::string();
        }
        if (errno == EEXIST) continue;
        // Not a file that takes a second name (a directory, a file system without links): rename
        // it, once nothing is at the target.
        struct stat info;
        if (::lstat(target.c_str(), &info) == 0) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) return target;
        return std::string();
    }
    errno = EEXIST;
    return std::string();
}

void ccSetAtomicWriteHookForTesting(void (*hook)(int stage)) { gAtomicWriteHook = hook; }

}  // namespace tarra
