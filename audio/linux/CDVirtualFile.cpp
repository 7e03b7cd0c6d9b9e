#include "linux/CDVirtualFile.h"

#include <mutex>
#include <unordered_map>

namespace tarra {

namespace {

CDVirtualFile* of(void* data) { return static_cast<CDVirtualFile*>(data); }

sf_count_t length(void* data) { return of(data)->length(); }
sf_count_t seek(sf_count_t offset, int whence, void* data) { return of(data)->seek(offset, whence); }
// libsndfile takes a read that gives less than asked as the end of the file.
sf_count_t read(void* out, sf_count_t count, void* data) { return of(data)->read(out, count); }
sf_count_t write(const void*, sf_count_t, void*) { return 0; }
sf_count_t tell(void* data) { return of(data)->tell(); }

SF_VIRTUAL_IO s_io = {length, seek, read, write, tell};

// What the files opened through virtual I/O read from, until they are closed. Never destroyed: a
// thread left to finish a decode or a scan alone closes its file after the process's static
// objects have gone.
struct Registry {
    std::mutex mutex;
    std::unordered_map<SNDFILE*, std::unique_ptr<CDVirtualFile>> files;
};

Registry& registry() {
    static Registry* const files = new Registry;
    return *files;
}

}  // namespace

sf_count_t CDVirtualFile::read(void* out, sf_count_t count) {
    auto* bytes = static_cast<unsigned char*>(out);
    sf_count_t done = 0;
    while (done < count) {
        const sf_count_t got = readSome(bytes + done, count - done);
        if (got <= 0) break;
        done += got;
    }
    return done;
}

SNDFILE* CDVirtualFile::open(std::unique_ptr<CDVirtualFile>& file, SF_INFO* info) {
    SNDFILE* opened = sf_open_virtual(&s_io, SFM_READ, info, file.get());
    if (!opened) return nullptr;
    Registry& files = registry();
    std::lock_guard<std::mutex> lock(files.mutex);
    files.files[opened] = std::move(file);
    return opened;
}

void CDVirtualFile::close(SNDFILE* file) {
    if (!file) return;
    // The source is taken out while the file still holds its address: once closed, another
    // thread's open may be given the same address and register a source of its own under it.
    decltype(Registry::files)::node_type source;
    {
        Registry& files = registry();
        std::lock_guard<std::mutex> lock(files.mutex);
        source = files.files.extract(file);
    }
    sf_close(file);
}

CDVirtualFile* CDVirtualFile::sourceOf(SNDFILE* file) {
    Registry& files = registry();
    std::lock_guard<std::mutex> lock(files.mutex);
    const auto found = files.files.find(file);
    return found == files.files.end() ? nullptr : found->second.get();
}

}  // namespace tarra
