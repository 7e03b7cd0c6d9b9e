/*
 * Parses the line-based atlas text into a list of pages and a list of regions. Each page gets a
 * texture made through replaceable hooks, and each region's pixel rectangle is turned into texture
 * coordinates of its page. A LineReader walks the text without copying it and yields trimmed
 * slices, colon values and comma tuples; readPage and readRegion each consume a fixed sequence of
 * such lines. A blank line closes the current page, so the next non-blank line names a new page
 * and the lines after it describe regions on that page. Any failure disposes the partly built
 * atlas and returns null.
 */
#include "skeleton/Atlas.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/CCCommon.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/CCTextureCache.h"
#include "skeleton/RuntimeHooks.h"

namespace tarra {
namespace extension {

namespace {

// Listed in enum order, so the index indexOf finds is the AtlasFormat value; kFilterNames follows
// AtlasFilter in the same way.
const char* const kFormatNames[] = {"Alpha",    "Intensity", "LuminanceAlpha", "RGB565",
                                    "RGBA4444", "RGB888",    "RGBA8888"};
const char* const kFilterNames[] = {"Nearest",
                                    "Linear",
                                    "MipMap",
                                    "MipMapNearestNearest",
                                    "MipMapLinearNearest",
                                    "MipMapNearestLinear",
                                    "MipMapLinearLinear"};

// Default page texture hook. It loads the image through the shared texture cache and wraps it in a
// texture atlas with room for 4 quads, which CCSkeleton::draw grows as needed. On any failure it
// returns before setting width and height, and readPage accepts the page only when both are above
// 0.
void engineCreateTexture(AtlasPage* self, const char* path) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path);
    if (!texture) return;
    CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(texture, 4);
    if (!atlas) return;
    // createWithTexture hands back an autoreleased atlas; retaining it keeps it alive while the
    // page holds it, and engineDisposeTexture releases it.
    atlas->retain();
    self->rendererObject = atlas;
    const CCSize size = texture->getContentSize();
    self->width = static_cast<int>(size.width);
    self->height = static_cast<int>(size.height);
}

void engineDisposeTexture(AtlasPage* self) { static_cast<CCTextureAtlas*>(self->rendererObject)->release(); }

// The active hooks, shared by every atlas read in the process; AtlasPage_setTextureFunctions
// replaces them.
AtlasPageCreateTextureFunc s_createTexture = engineCreateTexture;
AtlasPageDisposeTextureFunc s_disposeTexture = engineDisposeTexture;

// A slice of the atlas text; never NUL-terminated.
struct Str {
    const char* begin;
    const char* end;
};

// Counts every control character and the space as whitespace, so trimming also removes a carriage
// return left before the newline.
bool isSpace(char c) { return static_cast<unsigned char>(c) <= 32; }

void trim(Str* str) {
    while (str->begin < str->end && isSpace(*str->begin)) ++str->begin;
    while (str->end > str->begin && isSpace(str->end[-1])) --str->end;
}

// Reads lines of one text; each reader has its own cursor.
class LineReader {
public:
    LineReader(const char* begin, const char* end) : m_cursor(begin), m_end(end) {}

    // The next line, trimmed; false at the end of the text.
    bool readLine(Str* line) {
        // The newline is consumed but not kept, and a last line without a newline is still
        // returned. Example: "a\r\nb" yields "a", then "b".
        if (m_cursor == m_end) return false;
        line->begin = m_cursor;
        while (m_cursor != m_end && *m_cursor != '\n') ++m_cursor;
        line->end = m_cursor;
        if (m_cursor != m_end) ++m_cursor;
        trim(line);
        return true;
    }

    // Everything after the first colon of the next line, trimmed.
    bool readValue(Str* value) {
        Str line;
        if (!readLine(&line) || !afterColon(&line)) return false;
        *value = line;
        return true;
    }

    // 2 to 4 comma-separated values after the colon; 0 for a line without a colon or a comma,
    // -1 at the end of the text.
    int readTuple(Str tuple[4]) {
        Str line;
        if (!readLine(&line)) return -1;
        if (!afterColon(&line)) return 0;
        // At most three commas are split, so a fourth value keeps any further commas. Example:
        // "size: 64, 32" gives 2, with "64" and "32". A positive result is therefore 2 to 4, and
        // callers may read tuple[0] and tuple[1].
        int i = 0;
        for (; i < 3; ++i) {
            const char* comma = static_cast<const char*>(std::memchr(line.begin, ',', line.end - line.begin));
            if (!comma) {
                if (i == 0) return 0;
                break;
            }
            tuple[i].begin = line.begin;
            tuple[i].end = comma;
            trim(&tuple[i]);
            line.begin = comma + 1;
        }
        tuple[i] = line;
        trim(&tuple[i]);
        return i + 1;
    }

private:
    static bool afterColon(Str* line) {
        const char* colon = static_cast<const char*>(std::memchr(line->begin, ':', line->end - line->begin));
        if (!colon) return false;
        line->begin = colon + 1;
        trim(line);
        return true;
    }

    const char* m_cursor;
    const char* m_end;
};

// Returns a NUL-terminated heap copy of a slice, for names that must outlive the text; null on
// allocation failure. The caller frees it with Memory_free.
char* copySlice(const Str& str) {
    const size_t length = static_cast<size_t>(str.end - str.begin);
    char* copy = static_cast<char*>(Memory_malloc(length + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, str.begin, length);
    copy[length] = '\0';
    return copy;
}

// Base 10 from the start of the value, stopping at the first character not part of the number.
int toInt(const Str& str) {
    char buffer[32];
    size_t length = static_cast<size_t>(str.end - str.begin);
    // Longer values are cut to 31 characters before strtol, and the result is clamped to the int
    // range. Example: "12px" gives 12 and "abc" gives 0.
    if (length >= sizeof buffer) length = sizeof buffer - 1;
    std::memcpy(buffer, str.begin, length);
    buffer[length] = '\0';
    const long value = std::strtol(buffer, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// True when the word begins with the value (an empty value equals every word).
bool equals(const Str& value, const char* word) {
    // A value longer than the word never matches. Example: "Lin" matches "Linear", but "Linear2"
    // does not.
    const size_t length = static_cast<size_t>(value.end - value.begin);
    return std::strlen(word) >= length && std::memcmp(word, value.begin, length) == 0;
}

// Searches from the last name down and returns the first index whose name matches in the sense of
// equals, or -1 when none does. The -1 is stored as it is.
int indexOf(const char* const* names, int count, const Str& value) {
    for (int i = count - 1; i >= 0; --i) {
        if (equals(value, names[i])) return i;
    }
    return -1;
}

// Reads a page's settings and makes its texture; false when a line is missing or the texture failed.
bool readPage(LineReader& reader, AtlasPage* page, const std::string& imagePath) {
    Str value;
    Str tuple[4];
    // The lines come in a fixed order: format, then min and mag filter as one tuple, then repeat.
    if (!reader.readValue(&value)) return false;
    page->format = indexOf(kFormatNames, 7, value);
    if (reader.readTuple(tuple) <= 0) return false;
    page->minFilter = indexOf(kFilterNames, 7, tuple[0]);
    page->magFilter = indexOf(kFilterNames, 7, tuple[1]);
    if (!reader.readValue(&value)) return false;
    // An empty value also passes equals with "none", so the first character is read only when
    // there is one. A first character 'y' clamps u, 'x' clamps v, and any other repeats both.
    if (!equals(value, "none")) {
        page->uWrap = *value.begin == 'y' ? ATLAS_CLAMPTOEDGE : ATLAS_REPEAT;
        page->vWrap = *value.begin == 'x' ? ATLAS_CLAMPTOEDGE : ATLAS_REPEAT;
    }
    // Gets the already joined image path, so the hook receives a directory-qualified file.
    AtlasPage_createTexture(page, imagePath.c_str());
    // Texture coordinates divide by the page size: a page without a texture cannot be used.
    return page->width > 0 && page->height > 0;
}

bool readRegion(LineReader& reader, AtlasRegion* region) {
    Str value;
    Str tuple[4];
    // The lines come in a fixed order: rotate, xy, size, the optional split and pad tuples, orig,
    // offset and index.
    if (!reader.readValue(&value)) return false;
    region->rotate = equals(value, "true");
    if (reader.readTuple(tuple) <= 0) return false;
    region->x = toInt(tuple[0]);
    region->y = toInt(tuple[1]);
    if (reader.readTuple(tuple) <= 0) return false;
    region->width = toInt(tuple[0]);
    region->height = toInt(tuple[1]);

    // The values were capped at the int range when read; their far edges must fit it as well.
    const long long right =
        static_cast<long long>(region->x) + (region->rotate ? region->height : region->width);
    // A rotated region lies on the page with width and height swapped, so each far edge adds the
    // other dimension. Example: x 10, width 20, height 30, rotated, gives right 40.
    const long long top =
        static_cast<long long>(region->y) + (region->rotate ? region->width : region->height);
    if (right < INT_MIN || right > INT_MAX || top < INT_MIN || top > INT_MAX) {
        CCLog("Skeleton atlas: region %s lies outside the integer range", region->name);
        return false;
    }
    // readPage accepted only pages with width and height above 0, so these divisions are defined.
    // Example: x 64 on a 256-wide page gives u 0.25.
    const AtlasPage* page = region->page;
    const float pageWidth = static_cast<float>(page->width);
    const float pageHeight = static_cast<float>(page->height);
    region->u = static_cast<float>(region->x) / pageWidth;
    region->v = static_cast<float>(region->y) / pageHeight;
    region->u2 = static_cast<float>(right) / pageWidth;
    region->v2 = static_cast<float>(top) / pageHeight;

    int count = reader.readTuple(tuple);
    if (count <= 0) return false;
    if (count == 4) {
        region->splits = static_cast<int*>(Memory_calloc(4, sizeof(int)));
        if (!region->splits) return false;
        for (int i = 0; i < 4; ++i) region->splits[i] = toInt(tuple[i]);
        count = reader.readTuple(tuple);
        if (count <= 0) return false;
        if (count == 4) {
            region->pads = static_cast<int*>(Memory_calloc(4, sizeof(int)));
            if (!region->pads) return false;
            for (int i = 0; i < 4; ++i) region->pads[i] = toInt(tuple[i]);
            if (reader.readTuple(tuple) <= 0) return false;
        }
    }
    region->originalWidth = toInt(tuple[0]);
    region->originalHeight = toInt(tuple[1]);

    // A single-value offset line is taken as an offset of (0, 0); only a missing line fails.
    count = reader.readTuple(tuple);
    if (count < 0) return false;
    if (count > 0) {
        region->offsetX = toInt(tuple[0]);
        region->offsetY = toInt(tuple[1]);
    }
    if (!reader.readValue(&value)) return false;
    // The index line comes last; its value passes through toInt like the others.
    region->index = toInt(value);
    return true;
}

}  // namespace

void AtlasPage_setTextureFunctions(AtlasPageCreateTextureFunc create, AtlasPageDisposeTextureFunc dispose) {
    // A null for either hook restores the engine's default for that hook only.
    s_createTexture = create ? create : engineCreateTexture;
    s_disposeTexture = dispose ? dispose : engineDisposeTexture;
}

void AtlasPage_createTexture(AtlasPage* self, const char* path) { s_createTexture(self, path); }

void AtlasPage_disposeTexture(AtlasPage* self) {
    // The dispose hook runs only for a page that has a texture. The pointer is then cleared, so a
    // second call does nothing.
    if (self->rendererObject) s_disposeTexture(self);
    self->rendererObject = nullptr;
}

AtlasPage* AtlasPage_create(const char* name) {
    AtlasPage* self = Memory_newRecord<AtlasPage>();
    if (!self) return nullptr;
    // The name is duplicated, so callers may free theirs straight away, as Atlas_readAtlas does.
    self->name = Memory_strdup(name);
    return self;
}

void AtlasPage_dispose(AtlasPage* self) {
    if (!self) return;
    AtlasPage_disposeTexture(self);
    Memory_free(const_cast<char*>(self->name));
    Memory_free(self);
}

AtlasRegion* AtlasRegion_create() { return Memory_newRecord<AtlasRegion>(); }

// Frees only the region's own allocations; its page belongs to the atlas page list.
void AtlasRegion_dispose(AtlasRegion* self) {
    if (!self) return;
    Memory_free(const_cast<char*>(self->name));
    Memory_free(self->splits);
    Memory_free(self->pads);
    Memory_free(self);
}

Atlas* Atlas_readAtlas(const char* data, int length, const char* imagesDir) {
    if (!data || length < 0) return nullptr;
    Atlas* self = Memory_newRecord<Atlas>();
    if (!self) return nullptr;
    // A null imagesDir counts as empty. A slash goes between directory and page name only when the
    // directory does not already end in a separator. Example: "img" and "a.png" give "img/a.png",
    // and "" gives "a.png".
    const std::string dir = imagesDir ? imagesDir : "";
    const bool needsSlash = !dir.empty() && dir.back() != '/' && dir.back() != '\\';

    LineReader reader(data, data + length);
    AtlasPage* page = nullptr;
    AtlasPage* lastPage = nullptr;
    AtlasRegion* lastRegion = nullptr;
    Str line;
    while (reader.readLine(&line)) {
        // A blank line, or one of only whitespace, ends the page; the next non-blank line is read
        // as a page name.
        if (line.begin == line.end) {
            page = nullptr;
            continue;
        }
        if (!page) {
            // The name is copied to a terminated string because slices are not terminated; the
            // copy is freed once the page holds its own.
            char* name = copySlice(line);
            page = name ? AtlasPage_create(name) : nullptr;
            if (!page) {
                Memory_free(name);
                Atlas_dispose(self);
                return nullptr;
            }
            std::string imagePath = dir;
            if (needsSlash) imagePath += '/';
            imagePath += name;
            Memory_free(name);
            // The page is linked before its settings are read, so Atlas_dispose frees it if
            // reading fails.
            if (lastPage) {
                lastPage->next = page;
            } else {
                self->pages = page;
            }
            lastPage = page;
            if (!readPage(reader, page, imagePath)) {
                Atlas_dispose(self);
                return nullptr;
            }
            continue;
        }
        // Regions join the list in text order and belong to the page named most recently. Like a
        // page, each region is linked before it is read, so the cleanup on failure reaches it.
        AtlasRegion* region = AtlasRegion_create();
        if (!region) {
            Atlas_dispose(self);
            return nullptr;
        }
        if (lastRegion) {
            lastRegion->next = region;
        } else {
            self->regions = region;
        }
        lastRegion = region;
        region->page = page;
        region->name = copySlice(line);
        if (!region->name || !readRegion(reader, region)) {
            Atlas_dispose(self);
            return nullptr;
        }
    }
    return self;
}

Atlas* Atlas_readAtlasFile(const char* path) {
    if (!path) return nullptr;
    const char* lastForward = std::strrchr(path, '/');
    const char* lastBackward = std::strrchr(path, '\\');
    // The directory is the text before the last separator found. A separator at the very start
    // yields "/", and a path with no separator yields an empty directory.
    const char* lastSlash = lastForward > lastBackward ? lastForward : lastBackward;
    std::string dir;
    if (lastSlash == path) {
        dir = "/";
    } else if (lastSlash) {
        dir.assign(path, lastSlash);
    }
    int length = 0;
    // The file buffer is freed right after parsing; nothing refers to it later, because names are
    // copied out of it.
    char* data = Util_readFile(path, &length);
    if (!data) {
        CCLog("Skeleton atlas %s: the file cannot be read", path);
        return nullptr;
    }
    Atlas* atlas = Atlas_readAtlas(data, length, dir.c_str());
    Memory_free(data);
    if (!atlas) CCLog("Skeleton atlas %s: malformed atlas text or a page image that cannot be loaded", path);
    return atlas;
}

void Atlas_dispose(Atlas* self) {
    if (!self) return;
    // Pages go first, releasing their textures. Regions only point at pages and do not touch them
    // when freed.
    for (AtlasPage* page = self->pages; page;) {
        AtlasPage* next = page->next;
        AtlasPage_dispose(page);
        page = next;
    }
    for (AtlasRegion* region = self->regions; region;) {
        AtlasRegion* next = region->next;
        AtlasRegion_dispose(region);
        region = next;
    }
    Memory_free(self);
}

AtlasRegion* Atlas_findRegion(const Atlas* self, const char* name) {
    if (!self || !name) return nullptr;
    // A linear search in text order, so when names repeat the first region with the name wins.
    for (AtlasRegion* region = self->regions; region; region = region->next) {
        if (std::strcmp(region->name, name) == 0) return region;
    }
    return nullptr;
}

}  // namespace extension
}  // namespace tarra
