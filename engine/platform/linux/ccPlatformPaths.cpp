#include "platform/linux/ccPlatformPaths.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/CCCommon.h"

namespace tarra {

namespace {

void (*gAtomicWriteHook)(int) = nullptr;

// The writer's temporary names: the file's name, this, and six characters from mkstemp.
constexpr const char* kTemporaryInfix = ".tarra-save-";
constexpr size_t kTemporaryRandomLength = 6;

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

bool isTemporaryName(const char* name, const std::string& prefix) {
    const size_t length = std::strlen(name);
    if (length != prefix.size() + kTemporaryRandomLength ||
        prefix.compare(0, prefix.size(), name, prefix.size()) != 0)
        return false;
    for (size_t i = prefix.size(); i < length; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// A new temporary file beside target, locked for this save. A sweep by another process may take
// a file in the moment between its creation and the lock: then another name is tried.
int createLockedTemporaryFile(const std::string& target, std::string& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + kTemporaryInfix + std::string(kTemporaryRandomLength, 'X');
        const int fd = ::mkostemp(&temp[0], O_CLOEXEC);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat held;
            if (::fstat(fd, &held) == 0 && held.st_nlink > 0) return fd;
        } else if (errno != EWOULDBLOCK) {
            // A file system without locks: no guard against sweeps, but the save goes on.
            return fd;
        }
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Tries names base + suffix + "-N" from N = 1 with attempt, which gives 0 when done, EEXIST to
// go on to the next N, or another errno to give up.
template <typename Attempt>
std::string firstFreeName(const std::string& base, const char* suffix, Attempt attempt) {
    for (int n = 1; n < 10000; ++n) {
        const std::string target = base + suffix + "-" + std::to_string(n);
        const int error = attempt(target);
        if (error == 0) return target;
        if (error != EEXIST) {
            errno = error;
            return std::string();
        }
    }
    errno = EEXIST;
    return std::string();
}

// Copies the regular file at from to the new name to (never replacing one) and flushes it.
int copyFile(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat info;
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return EINVAL;
    }
    const int out =
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, info.st_mode & 0777);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    char buffer[65536];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        if (!writeAll(out, buffer, static_cast<size_t>(n))) {
            error = errno;
            break;
        }
    }
    if (!error && ::fsync(out) != 0) error = errno;
    ::close(out);
    ::close(in);
    if (error) ::unlink(to.c_str());
    return error;
}

}  // namespace

std::string ccDirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
}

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

std::string ccResolveSymlinks(const std::string& path) {
    std::string current = path;
    // As many hops as the kernel itself follows before it gives up with ELOOP.
    for (int hops = 0; hops <= 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof(target) - 1);
        if (n < 0) {
            // EINVAL: not a link; ENOENT: nothing there yet. Either way this is the file.
            if (errno == EINVAL || errno == ENOENT) return current;
            return std::string();
        }
        if (n == static_cast<ssize_t>(sizeof(target)) - 1) {
            // Possibly cut short: no path this long can be opened anyway.
            errno = ENAMETOOLONG;
            return std::string();
        }
        target[n] = '\0';
        if (target[0] == '/') {
            current = target;
        } else {
            current = ccDirectoryOf(current) + "/" + target;
        }
    }
    errno = ELOOP;
    return std::string();
}

bool ccWriteFileAtomically(const std::string& path, const void* data, size_t length) {
    const std::string target = ccResolveSymlinks(path);
    if (target.empty()) {
        CCLog("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    std::string temp;
    const int fd = createLockedTemporaryFile(target, temp);
    if (fd < 0) {
        CCLog("cannot write %s: cannot create a temporary file (%s)", target.c_str(), std::strerror(errno));
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    const size_t half = length / 2;
    bool ok = writeAll(fd, bytes, half);
    if (ok && gAtomicWriteHook) gAtomicWriteHook(0);
    ok = ok && writeAll(fd, bytes + half, length - half) && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    if (ok && gAtomicWriteHook) gAtomicWriteHook(1);
    // The lock is held through the rename, so no sweep takes the file for a stale one.
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    const int error = errno;
    if (!ok) ::unlink(temp.c_str());
    ::close(fd);
    if (!ok) {
        CCLog("cannot write %s: %s", target.c_str(), std::strerror(error));
        return false;
    }
    // Make the rename itself durable.
    int dirFd = ::open(ccDirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void ccRemoveStaleTemporaryFiles(const std::string& path) {
    const std::string target = ccResolveSymlinks(path);
    if (target.empty()) return;
    const std::string directory = ccDirectoryOf(target);
    const std::string prefix = target.substr(target.find_last_of('/') + 1) + kTemporaryInfix;
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, prefix)) continue;
        const std::string stale = directory + "/" + entry->d_name;
        const int fd = ::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held;
        struct stat named;
        // A save still running holds its lock; the name must still be the file locked here.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(stale.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino && ::unlink(stale.c_str()) == 0) {
            CCLog("removed %s, left by a save that did not finish", stale.c_str());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

std::string ccMoveFileAside(const std::string& path, const char* suffix) {
    return firstFreeName(path, suffix, [&](const std::string& target) {
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
        if (errno != EINVAL && errno != ENOSYS) return errno;
        // A file system without RENAME_NOREPLACE: link() never replaces a name either.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) == 0) return 0;
            const int error = errno;
            ::unlink(target.c_str());
            return error;
        }
        if (errno == EEXIST) return EEXIST;
        // Not a file that takes a second name: rename it, once nothing is at the target.
        struct stat info;
        if (::lstat(target.c_str(), &info) == 0) return EEXIST;
        return ::rename(path.c_str(), target.c_str()) == 0 ? 0 : errno;
    });
}

std::string ccKeepCopyOfFile(const std::string& path, const char* suffix) {
    return firstFreeName(path, suffix, [&](const std::string& target) {
        if (::link(path.c_str(), target.c_str()) == 0) return 0;
        if (errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP) return errno;
        return copyFile(path, target);
    });
}

void ccSetAtomicWriteHookForTesting(void (*hook)(int stage)) { gAtomicWriteHook = hook; }

}  // namespace tarra
