#include "linux/CDVirtualFile.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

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

// A source as libsndfile's open tries it. While it stages, a read gives only bytes read before the
// try, reading nothing; the first it cannot give is noted, and from there on the try reads zeros:
// libsndfile may take a read that gives nothing before the file's length for the end of a chunk
// and ask again for ever, which a place that cannot be read makes it do too (the try then reads
// zeros after many such reads, and fails). Then every read goes to the source. Seeks go to the
// source: those of the sources opened read nothing.
class StagedFile : public CDVirtualFile {
public:
    explicit StagedFile(std::unique_ptr<CDVirtualFile> source)
        : m_source(std::move(source)), m_start(m_source->tell()), m_position(m_start) {}

    CDVirtualFile* source() const { return m_source.get(); }
    std::unique_ptr<CDVirtualFile> takeSource() { return std::move(m_source); }

    // From where the source stood, with nothing missed yet.
    void beginTry() {
        m_position = m_start;
        m_missedAt = -1;
        m_emptyReads = 0;
    }
    bool missed() const { return m_missedAt >= 0; }
    // The bytes read for the tries so far.
    sf_count_t held() const { return m_held; }
    // Whether the try was taken out of a loop on a place of the file that cannot be read.
    bool stuck() const { return m_emptyReads > kMostEmptyReads; }
    // Reads what the try missed: what it asked for, at least a block as a file is read in.
    void readMissed() {
        constexpr sf_count_t kLeast = 64 * 1024;
        constexpr sf_count_t kMost = 16 * 1024 * 1024;
        const sf_count_t count = std::min(std::max(m_missedCount, kLeast), kMost);
        Block block{m_missedAt, std::vector<unsigned char>(static_cast<size_t>(count)), count};
        const bool reached = m_source->seek(m_missedAt, SEEK_SET) == m_missedAt;
        block.bytes.resize(static_cast<size_t>(reached ? m_source->read(block.bytes.data(), count) : 0));
        m_held += count;
        m_blocks.push_back(std::move(block));
    }
    // Reads go to the source from now on, from where the try left off.
    void stopStaging() {
        if (!m_staging) return;
        m_staging = false;
        m_blocks = {};
        if (m_source->tell() != m_position) m_source->seek(m_position, SEEK_SET);
    }

    sf_count_t length() const override { return m_source->length(); }
    sf_count_t seek(sf_count_t offset, int whence) override {
        if (!m_staging) return m_source->seek(offset, whence);
        const sf_count_t reached = whence == SEEK_CUR ? m_source->seek(m_position + offset, SEEK_SET)
                                                      : m_source->seek(offset, whence);
        if (reached >= 0) m_position = reached;
        return reached;
    }
    sf_count_t tell() const override { return m_staging ? m_position : m_source->tell(); }
    std::string trouble() const override { return m_source->trouble(); }
    std::unique_ptr<CDVirtualFile> copy() const override { return m_source->copy(); }

protected:
    sf_count_t readSome(void* out, sf_count_t count) override {
        if (!m_staging) return m_source->read(out, count);
        sf_count_t n = -1;
        if (!missed() && !stuck()) {
            const auto held = std::find_if(m_blocks.begin(), m_blocks.end(), [this](const Block& block) {
                return m_position >= block.start && m_position - block.start < block.asked;
            });
            if (held == m_blocks.end()) {
                m_missedAt = m_position;
                m_missedCount = count;
            } else {
                // Past what the source gave when asked: its end, or where it failed.
                const sf_count_t at = m_position - held->start;
                const auto given = static_cast<sf_count_t>(held->bytes.size());
                n = std::max<sf_count_t>(0, std::min(count, given - at));
                if (n > 0) std::memcpy(out, held->bytes.data() + at, static_cast<size_t>(n));
                // libsndfile may ask for ever for a chunk that reads as nothing before the end.
                if (n == 0 && held->start + given < length() && ++m_emptyReads > kMostEmptyReads) n = -1;
            }
        }
        if (n < 0) {
            // Up to the length, where a try reading on ends.
            n = std::max<sf_count_t>(0, std::min(count, length() - m_position));
            std::memset(out, 0, static_cast<size_t>(n));
        }
        m_position += n;
        return n;
    }

private:
    static constexpr int kMostEmptyReads = 65536;

    struct Block {
        sf_count_t start;
        std::vector<unsigned char> bytes;  // what the source gave of the `asked` bytes from start
        sf_count_t asked;
    };

    std::unique_ptr<CDVirtualFile> m_source;
    sf_count_t m_start;
    sf_count_t m_position;
    bool m_staging = true;
    std::vector<Block> m_blocks;
    sf_count_t m_missedAt = -1;
    sf_count_t m_missedCount = 0;
    int m_emptyReads = 0;  // of places that cannot be read
    sf_count_t m_held = 0;
};

// What the files opened through virtual I/O read from, until they are closed. Never destroyed: a
// thread left to finish a decode or a scan alone closes its file after the process's static
// objects have gone.
struct Registry {
    std::mutex mutex;
    std::unordered_map<SNDFILE*, std::unique_ptr<StagedFile>> files;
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
    return open(file, info, [](const std::function<SNDFILE*()>& open) { return open(); });
}

SNDFILE* CDVirtualFile::open(std::unique_ptr<CDVirtualFile>& file, SF_INFO* info, const OpenTry& openTry) {
    // Each try but the last reads a block or more that the one before it missed: a header takes a
    // try or two. Far more, or more bytes than a header, means reads scattered over the file or
    // large ones: the last try reads them itself.
    constexpr int kMostTries = 64;
    constexpr sf_count_t kMostHeld = 16 * 1024 * 1024;
    auto staged = std::make_unique<StagedFile>(std::move(file));
    const SF_INFO asked = *info;
    SNDFILE* opened = nullptr;
    for (int tries = 1;; ++tries) {
        staged->beginTry();
        if (tries == kMostTries || staged->held() >= kMostHeld) staged->stopStaging();
        opened = openTry([&] {
            *info = asked;
            return sf_open_virtual(&s_io, SFM_READ, info, staged.get());
        });
        if (!staged->missed()) break;
        // What it opened from bytes it lacked is not the file.
        if (opened) sf_close(opened);
        staged->readMissed();
    }
    // A place that cannot be read held the try: what it opened from zeros is not the file.
    if (opened && staged->stuck()) {
        sf_close(opened);
        opened = nullptr;
    }
    if (!opened) {
        file = staged->takeSource();
        return nullptr;
    }
    staged->stopStaging();
    Registry& files = registry();
    std::lock_guard<std::mutex> lock(files.mutex);
    files.files[opened] = std::move(staged);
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
    return found == files.files.end() ? nullptr : found->second->source();
}

}  // namespace tarra
