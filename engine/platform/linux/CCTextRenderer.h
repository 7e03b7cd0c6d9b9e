// Text into bitmaps for the TrueType labels: fontconfig finds the font file of a family, FreeType
// measures and rasterises. The result is white text as premultiplied RGBA8888, rows from the top.
// Main thread only: the faces and the glyph cache are shared and unlocked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarra {

// One laid-out line: a byte range of the UTF-8 text (line breaks excluded) and its width in pixels.
// A line ended by wrapping does not count the spaces it ends with.
struct CCTextLine {
    uint32_t begin = 0;
    uint32_t end = 0;
    float width = 0.0f;
};

// A rendered bitmap of exactly width x height x 4 bytes.
struct CCTextBitmap {
    unsigned width = 0;
    unsigned height = 0;
    std::unique_ptr<unsigned char[]> data;
};

class CCTextRenderer {
public:
    // Requests beyond these are refused before any layout or pixel memory.
    static constexpr int kMaxFontSize = 4096;
    static constexpr unsigned kMaxBitmapSide = 16384;
    static constexpr uint64_t kMaxBitmapPixels = uint64_t(4096) * 4096;

    static CCTextRenderer* sharedTextRenderer();

    CCTextRenderer();
    ~CCTextRenderer();
    CCTextRenderer(const CCTextRenderer&) = delete;
    CCTextRenderer& operator=(const CCTextRenderer&) = delete;

    // Selects the regular (not bold, not italic) face of the family at a size in pixels. A family
    // the system lacks falls back to "Arial", that is, to fontconfig's substitute for it (DejaVu
    // Sans on a bare Debian system). False, with a log line, when no font can be loaded.
    bool setFont(const char* family, int size);

    // The file of the selected face ("" before the first successful setFont).
    const char* fontFile() const;
    // Distance between two baselines of the selected face, in whole pixels.
    float lineHeight() const;

    // Width of the text drawn on one line with the selected face; line breaks count as nothing.
    float measure(const char* text, size_t length);

    // Splits the text into lines at "\r\n", "\n" and "\r", and, when wrapWidth is above 0, wraps
    // every line wider than it: after the last of "!?.,-= " that keeps the line within the width,
    // else before the character that overflows (a long word is split; a single character wider
    // than the width stays alone on its line).
    void layout(const char* text, size_t length, float wrapWidth, std::vector<CCTextLine>& lines);

    // Renders the text into a box (0 = as wide or as tall as the text) with an alignment code
    // whose high nibble is vertical (1 top, 2 bottom, 3 centre) and low nibble horizontal (1 left,
    // 2 right, 3 centre). The bitmap is the box, made as tall as the text when that is taller.
    // False for null or empty (zero-sized) text and, with a log line, for sizes out of range.
    bool render(const char* text, int boxWidth, int boxHeight, unsigned align, const char* family, int size,
                CCTextBitmap& out);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace tarra
