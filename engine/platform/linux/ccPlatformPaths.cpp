#include "platform/linux/ccPlatformPaths.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "platform/CCCommon.h"

namespace tarra {

namespace {

void (*gAtomicWriteHook)(int) = nullptr;
std::string gReadErrorPath;
int gReadError = 0;

// A write's temporary file is made under the first name, locked, and only then takes the second,
// which the sweep looks at: a sweep can never take a running write's file between its creation
// and its lock. Both end in the same six characters from mkostemp.
constexpr const char* kUnlockedInfix = ".tarra-new-";
constexpr const char* kTemporaryInfix = ".tarra-save-";
constexpr size_t kTemporaryRandomLength = 6;
// An empty file of the first name that has not changed for this long was left by a write killed
// in the instant between its creation and its lock; younger ones may still be on their way.
constexpr time_t kAbandonedAfterSeconds = 600;

void runHook(int stage) {
    if (gAtomicWriteHook) gAtomicWriteHook(stage);
}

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

std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Renames from to to unless something is at to: 0, EEXIST, or another errno.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without RENAME_NOREPLACE: link() never replaces a name either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return 0;
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    if (errno == EEXIST) return EEXIST;
    // Not a file that takes a second name: rename it, once nothing is at the target.
    struct stat info;
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Removes path if it still names the file open as fd, which another process may have removed and
// whose name may since belong to another file; true when removed.
bool unlinkIfHeld(const std::string& path, int fd) {
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino && ::unlink(path.c_str()) == 0;
}

// A new temporary file beside target, locked for this write before it takes the name the sweep
// looks at.
int createLockedTemporaryFile(const std::string& target, std::string& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string unlocked = target + kUnlockedInfix + std::string(kTemporaryRandomLength, 'X');
        const int fd = ::mkostemp(&unlocked[0], O_CLOEXEC);
        if (fd < 0) return -1;
        runHook(kCCAtomicWriteCreated);
        // Only a sweep of a file abandoned long ago could hold the lock; a file system without
        // locks has no guard against sweeps, but the write goes on.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
            temp = target + kTemporaryInfix + unlocked.substr(unlocked.size() - kTemporaryRandomLength);
            const int error = renameNoReplace(unlocked, temp);
            if (error == 0) return fd;
            if (error != EEXIST && error != ENOENT) {
                unlinkIfHeld(unlocked, fd);
                ::close(fd);
                errno = error;
                return -1;
            }
        }
        unlinkIfHeld(unlocked, fd);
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

// Gives the file open as fd the owner (where the process may) and the whole mode of the file
// described by of. The set-user-ID and set-group-ID bits go only with the owner and group they
// were given by: a copy the superuser makes of another user's file must not run as the superuser.
bool takeOwnerAndMode(int fd, const struct stat& of) {
    if (of.st_uid != ::geteuid() || of.st_gid != ::getegid()) (void)!::fchown(fd, of.st_uid, of.st_gid);
    struct stat now;
    if (::fstat(fd, &now) != 0) return false;
    mode_t mode = of.st_mode & 07777;
    if (now.st_uid != of.st_uid) mode &= ~static_cast<mode_t>(S_ISUID);
    if (now.st_gid != of.st_gid) mode &= ~static_cast<mode_t>(S_ISGID);
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    return ::fchmod(fd, mode) == 0;
}

// Copies the regular file at from to the new name to (never replacing one) and flushes it.
int copyFile(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat info;
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return EINVAL;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
    // The copy's owner and mode are the file's, whatever the umask.
    if (!error && !takeOwnerAndMode(out, info)) error = errno;
    if (!error && ::fsync(out) != 0) error = errno;
    ::close(out);
    ::close(in);
    if (error) ::unlink(to.c_str());
    return error;
}

// Whether the temporary file just opened as fd (named name) was left by a write that is gone.
bool isAbandoned(int fd, const char* name, const std::string& unlockedPrefix) {
    struct stat held;
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) return false;
    if (isTemporaryName(name, unlockedPrefix) &&
        (held.st_size != 0 || std::time(nullptr) - held.st_mtime < kAbandonedAfterSeconds))
        return false;
    // A write still running holds its lock.
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// The sweep of ccRemoveStaleTemporaryFiles for the file target (links followed).
void sweepTemporaryFiles(const std::string& target) {
    const std::string directory = ccDirectoryOf(target);
    const std::string named = baseName(target) + kTemporaryInfix;
    const std::string unlocked = baseName(target) + kUnlockedInfix;
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, named) && !isTemporaryName(entry->d_name, unlocked)) continue;
        const std::string stale = directory + "/" + entry->d_name;
        const int fd = ::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (isAbandoned(fd, entry->d_name, unlocked) && unlinkIfHeld(stale, fd))
            CCLog("removed %s, left by a save that did not finish", stale.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// Reads fd to its end, but no more than most bytes, into out (first sized for expected bytes);
// 0 or the errno of the failure.
int readUpTo(int fd, unsigned long long expected, unsigned long long most, std::string& out) {
    try {
        out.resize(static_cast<size_t>(std::min(expected, most)));
        size_t done = 0;
        for (;;) {
            if (done == out.size()) {
                if (done >= most) break;
                out.resize(static_cast<size_t>(std::min<unsigned long long>(most, 2 * done + 1)));
            }
            const ssize_t n = ::read(fd, &out[done], out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        out.resize(done);
        return 0;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

ccFileContents failedRead(int error) {
    ccFileContents contents;
    contents.status = error == ENOENT ? ccFileContents::kMissing : ccFileContents::kFailed;
    contents.error = error;
    return contents;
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

std::string ccResolveSymlinks(const std::string& path, uid_t* owner) {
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
        if (owner) {
            struct stat link;
            if (::lstat(current.c_str(), &link) != 0) return std::string();
            if (hops == 0) {
                *owner = link.st_uid;
            } else if (*owner != link.st_uid) {
                *owner = kCCMixedOwners;
            }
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

const char* ccFileTarget::kindName() const {
    switch (info.st_mode & S_IFMT) {
        case S_IFDIR:
            return "a folder";
        case S_IFIFO:
            return "a FIFO";
        case S_IFCHR:
        case S_IFBLK:
            return "a device";
        case S_IFSOCK:
            return "a socket";
        case S_IFREG:
            return "a regular file";
        default:
            return "not a regular file";
    }
}

std::string ccFileTarget::problem() const {
    if (kind == kOther) {
        return linked ? std::string("it links to ") + kindName()
                      : std::string(kindName()) + ", not a regular file";
    }
    if (otherOwner) {
        return kind == kMissing ? "its link leads into a folder of another owner than the link's"
                                : "it links to a file of another owner than the link's";
    }
    if (kind != kUnfollowable) return std::string();
    if (linked && error == ENOENT) return "its link leads into a folder that does not exist";
    return linked ? std::string("its link cannot be followed (") + std::strerror(error) + ")"
                  : std::string(std::strerror(error));
}

ccFileTarget ccFindFileTarget(const std::string& path) {
    ccFileTarget file;
    if (::lstat(path.c_str(), &file.info) != 0) {
        // A missing folder on the way is made at the first save, or its failure logged then.
        if (errno == ENOENT || errno == ENOTDIR) {
            file.path = path;
            return file;
        }
        file.kind = ccFileTarget::kUnfollowable;
        file.error = errno;
        return file;
    }
    file.linked = S_ISLNK(file.info.st_mode);
    uid_t linkOwner = kCCMixedOwners;
    file.path = file.linked ? ccResolveSymlinks(path, &linkOwner) : path;
    struct stat reached = file.info;
    int found = 0;
    if (file.path.empty()) {
        found = errno;
    } else if (file.linked && ::lstat(file.path.c_str(), &reached) != 0) {
        found = errno;
        struct stat folder;
        // A link to a file not made yet, in a folder that is there: the file can be made.
        if (found == ENOENT && ::stat(ccDirectoryOf(file.path).c_str(), &folder) == 0 &&
            S_ISDIR(folder.st_mode)) {
            file.info = {};
            file.otherOwner = folder.st_uid != linkOwner;
            return file;
        }
    }
    if (found) {
        // info stays the link's own.
        file.kind = ccFileTarget::kUnfollowable;
        file.error = found;
        file.path.clear();
        return file;
    }
    file.info = reached;
    file.kind = S_ISREG(file.info.st_mode) ? ccFileTarget::kRegular : ccFileTarget::kOther;
    file.otherOwner = file.linked && file.kind == ccFileTarget::kRegular && reached.st_uid != linkOwner;
    return file;
}

ccFileContents ccReadFileWithin(const std::string& path, unsigned long long limit) {
    if (gReadError && path == gReadErrorPath) return failedRead(gReadError);
    // Non-blocking, so that a FIFO put there meanwhile cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return failedRead(errno);
    ccFileContents contents;
    if (::fstat(fd, &contents.info) != 0) {
        const int error = errno;
        ::close(fd);
        return failedRead(error);
    }
    const unsigned long long size = static_cast<unsigned long long>(contents.info.st_size);
    if (!S_ISREG(contents.info.st_mode)) {
        contents.status = ccFileContents::kNotRegular;
    } else if (size > limit) {
        contents.status = ccFileContents::kTooLarge;
    } else {
        const int error = readUpTo(fd, size + 1, limit + 1, contents.bytes);
        if (error) {
            ::close(fd);
            return failedRead(error);
        }
        contents.status = ccFileContents::kRead;
        // A file that grew past the limit meanwhile.
        if (contents.bytes.size() > limit) {
            contents.status = ccFileContents::kTooLarge;
            contents.info.st_size = static_cast<off_t>(contents.bytes.size());
            contents.bytes.clear();
        }
    }
    ::close(fd);
    return contents;
}

bool ccSameFileVersion(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

bool ccWriteFileAtomically(const std::string& path, const void* data, size_t length) {
    const ccFileTarget file = ccFindFileTarget(path);
    if (!file.canBeReplaced()) {
        CCLog("cannot write %s: %s; it is left as it is", path.c_str(), file.problem().c_str());
        return false;
    }
    const std::string& target = file.path;
    sweepTemporaryFiles(target);
    std::string temp;
    const int fd = createLockedTemporaryFile(target, temp);
    if (fd < 0) {
        CCLog("cannot write %s: cannot create a temporary file (%s)", target.c_str(), std::strerror(errno));
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    const size_t half = length / 2;
    bool ok = writeAll(fd, bytes, half);
    if (ok) runHook(kCCAtomicWriteHalfWritten);
    ok = ok && writeAll(fd, bytes + half, length - half);
    // A replaced file keeps its owner where the process may give it back, and at least its mode.
    ok = ok &&
         (file.kind == ccFileTarget::kRegular ? takeOwnerAndMode(fd, file.info) : ::fchmod(fd, 0600) == 0) &&
         ::fsync(fd) == 0;
    if (ok) runHook(kCCAtomicWriteFlushed);
    // Whatever took the target's name meanwhile must still be a regular file to be replaced.
    struct stat now;
    if (ok && ::lstat(target.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
        CCLog("cannot write %s: %s is no longer a regular file; it is left as it is", path.c_str(),
              target.c_str());
        ::unlink(temp.c_str());
        ::close(fd);
        return false;
    }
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
    const ccFileTarget file = ccFindFileTarget(path);
    if (file.canBeReplaced()) sweepTemporaryFiles(file.path);
}

std::string ccMoveFileAside(const std::string& path, const char* suffix) {
    return firstFreeName(path, suffix,
                         [&](const std::string& target) { return renameNoReplace(path, target); });
}

std::string ccCopyFileAside(const std::string& path, const char* suffix) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return std::string();
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return std::string();
    }
    return firstFreeName(path, suffix, [&](const std::string& target) {
        if (::link(path.c_str(), target.c_str()) == 0) return 0;
        if (errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP) return errno;
        return copyFile(path, target);
    });
}

void ccSetAtomicWriteHookForTesting(void (*hook)(int stage)) { gAtomicWriteHook = hook; }

void ccSetFileReadErrorForTesting(const std::string& path, int error) {
    gReadErrorPath = path;
    gReadError = error;
}

}  // namespace tarra
