// Stands in for read and pread in this program: the engine, linked in statically, and the libraries
// it loads (libsndfile reads with read) call these, which call the C library's and cut the reads of
// the one file short while a ShortReads lives, or call a test's hook before each of them.
#include "ShortReads.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

std::atomic<bool> s_armed{false};
std::atomic<dev_t> s_device{0};
std::atomic<ino_t> s_inode{0};
std::atomic<size_t> s_most{1};
std::atomic<bool> s_interrupt{false};
std::atomic<off_t> s_failAt{-1};
std::atomic<off_t> s_failUntil{-1};
std::atomic<unsigned long> s_reads{0};
std::atomic<off_t> s_furthest{0};

std::atomic<void (*)()> s_hook{nullptr};
std::atomic<dev_t> s_hookDevice{0};
std::atomic<ino_t> s_hookInode{0};

bool sameFile(int fd, dev_t device, ino_t inode) {
    struct stat status {};
    return fstat(fd, &status) == 0 && status.st_dev == device && status.st_ino == inode;
}

// Which file path is, into device and inode; false, with a failure of the test, when it is not
// there: what is to be done to its reads would not be.
bool identify(const std::string& path, const char* what, std::atomic<dev_t>& device,
              std::atomic<ino_t>& inode) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        ADD_FAILURE() << "cannot " << what << " " << path << ": " << std::strerror(errno);
        return false;
    }
    device = status.st_dev;
    inode = status.st_ino;
    return true;
}

void callHook(int fd) {
    void (*hook)() = s_hook.load();
    if (hook && sameFile(fd, s_hookDevice.load(), s_hookInode.load())) hook();
}

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

bool isTheFile(int fd) { return s_armed.load() && sameFile(fd, s_device.load(), s_inode.load()); }

// How many bytes a read of the file at offset may give, or -1 (errno set) when it fails.
ssize_t allowed(off_t offset, size_t count) {
    const unsigned long n = s_reads.fetch_add(1);
    if (s_interrupt.load() && n % 2 == 0) {
        errno = EINTR;
        return -1;
    }
    const off_t failAt = s_failAt.load();
    const off_t failUntil = s_failUntil.load();
    if (failAt >= 0 && offset >= failAt && (failUntil < 0 || offset < failUntil)) {
        errno = EIO;
        return -1;
    }
    if (failAt >= 0 && offset < failAt) count = std::min(count, static_cast<size_t>(failAt - offset));
    return static_cast<ssize_t>(std::min(count, s_most.load()));
}

ssize_t counted(off_t offset, ssize_t got) {
    if (got > 0) {
        off_t end = s_furthest.load();
        while (offset + got > end && !s_furthest.compare_exchange_weak(end, offset + got)) {
        }
    }
    return got;
}

}  // namespace

extern "C" ssize_t read(int fd, void* out, size_t count) {
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    if (count > 0) callHook(fd);
    if (count == 0 || !isTheFile(fd)) return real(fd, out, count);
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    const ssize_t most = allowed(offset, count);
    return most < 0 ? -1 : counted(offset, real(fd, out, static_cast<size_t>(most)));
}

extern "C" ssize_t pread(int fd, void* out, size_t count, off_t offset) {
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    if (count > 0) callHook(fd);
    if (count == 0 || !isTheFile(fd)) return real(fd, out, count, offset);
    const ssize_t most = allowed(offset, count);
    return most < 0 ? -1 : counted(offset, real(fd, out, static_cast<size_t>(most), offset));
}

namespace tarra_test {

ShortReads::ShortReads(const std::string& path, Rules rules) {
    if (!identify(path, "cut short the reads of", s_device, s_inode)) return;
    s_most = std::max<size_t>(1, rules.most);
    s_interrupt = rules.interrupt;
    s_failAt = rules.failAt;
    s_failUntil = rules.failUntil;
    s_reads = 0;
    s_furthest = 0;
    s_armed = true;
}

ShortReads::~ShortReads() { s_armed = false; }

void setFileReadHook(const std::string& path, void (*hook)()) {
    if (hook && !identify(path, "hook the reads of", s_hookDevice, s_hookInode)) return;
    s_hook = hook;
}

unsigned long ShortReads::reads() const { return s_reads.load(); }

off_t ShortReads::furthest() const { return s_furthest.load(); }

}  // namespace tarra_test
