/*
 * Lays out and rasterises UTF-8 text with FreeType, using fontconfig to map a family name to a
 * font file. setFont opens a face or reuses an open one, remembers which face each family name
 * resolved to, and sets the pixel size, caching the rounded ascender and line height. measure,
 * layout and render then all work on that selected face. layout walks the text once, tracking the
 * current line's width in 26.6 fixed point, and cuts lines at hard breaks or when the inked width
 * passes the wrap limit. render turns the resulting byte ranges into baselines and adds each
 * glyph's coverage into a zeroed RGBA buffer. Faces stay open for the renderer's lifetime, and a
 * per-size cache holds the glyph indices and advances of ASCII characters.
 */
#include "platform/linux/CCTextRenderer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>

#include "platform/CCCommon.h"
#include "platform/CCImage.h"

namespace tarra {
namespace {

// Stands for any undecodable character, which is then measured and drawn like any other glyph.
constexpr char32_t kReplacementCharacter = 0xFFFD;
// Requested without the exact-family check, so whatever fontconfig substitutes for this family is
// accepted.
constexpr char kFallbackFamily[] = "Arial";

// Decodes the UTF-8 sequence at p and moves p past it. A malformed sequence gives U+FFFD and moves
// p by one byte only, so the bytes after a bad lead byte are read again as their own characters.
char32_t decodeUTF8(const unsigned char*& p, const unsigned char* end) {
    // Example: for C3 A9, the lead C3 means one extra byte with value bits 03, giving (03 << 6) |
    // 29 = E9. That is at least 80, so it is accepted. A complete sequence that is overlong, a
    // surrogate or above 10FFFF is consumed whole before being replaced, since p moves to q before
    // that check.
    const unsigned char lead = *p++;
    if (lead < 0x80) return lead;
    int extra;
    char32_t c;
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, smallest = 0x10000;
    } else {
        return kReplacementCharacter;
    }
    const unsigned char* q = p;
    for (int i = 0; i < extra; ++i, ++q) {
        if (q == end || (*q & 0xC0) != 0x80) return kReplacementCharacter;
        c = (c << 6) | (*q & 0x3F);
    }
    p = q;
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacementCharacter;
    return c;
}

bool isLineBreak(char32_t c) { return c == '\n' || c == '\r'; }
// Control characters take no room and draw nothing (the font's missing-glyph box would show).
bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }
// The c != 0 test is needed because strchr also matches the terminating NUL of its character set.
bool isBreakCharacter(char32_t c) { return c != 0 && c < 0x80 && std::strchr("!?.,-= ", int(c)) != nullptr; }

// 26.6 fixed point has 64 units per pixel, so 640 is 10 pixels and 32 is half a pixel.
inline float toPixels(FT_Pos v) { return float(v) / 64.0f; }

struct FontRef {
    std::string file;
    int index = 0;
};

// Each open FreeType face is kept with the file and collection index it came from, so the same
// face is opened only once.
struct LoadedFace {
    std::string file;
    int index;
    FT_Face face;
};

// known marks a filled cache entry. Glyph index 0 is FreeType's missing glyph.
struct Glyph {
    FT_UInt index = 0;
    FT_Pos advance = 0;
    bool known = false;
};

// Asks fontconfig for the regular face of a family. With `exact`, a substitute for another family
// does not count: fontconfig always answers with something.
bool matchFamily(const char* family, bool exact, FontRef& ref) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font) return false;

    // Without exact, any match counts. With it, one of the font's family names must equal the
    // request, ignoring case.
    bool found = !exact;
    FcChar8* name = nullptr;
    for (int i = 0; !found && FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        found = FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0;
    }
    FcChar8* file = nullptr;
    found = found && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch;
    if (found) {
        ref.file = reinterpret_cast<const char*>(file);
        // The index selects a face inside a font collection file; when it is absent, the file's
        // only face is used.
        if (FcPatternGetInteger(font, FC_INDEX, 0, &ref.index) != FcResultMatch) ref.index = 0;
    }
    FcPatternDestroy(font);
    return found;
}

}  // namespace

struct CCTextRenderer::Impl {
    FT_Library library = nullptr;
    std::vector<LoadedFace> faces;
    // Several names can share one slot, for instance every unknown family that fell back to the
    // same face.
    std::unordered_map<std::string, size_t> familyFaces;  // family name -> index in faces
    std::string selectedFamily;
    FT_Face face = nullptr;
    // 0 means no size is set on face, which makes the next applySize set one.
    int size = 0;
    FT_Pos lineHeight = 0;  // whole pixels, in 26.6
    FT_Pos ascender = 0;
    // The cache covers ASCII only; other characters are looked up each time.
    Glyph ascii[128];
    std::vector<CCTextLine> lines;  // kept between renders to spare the allocation

    Impl() {
        // Without a library every openFace fails, so setFont returns false and nothing is drawn.
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            CCLog("CCTextRenderer: FreeType cannot be initialised");
        }
    }

    ~Impl() {
        for (LoadedFace& f : faces) FT_Done_Face(f.face);
        if (library) FT_Done_FreeType(library);
    }

    bool openFace(const FontRef& ref, size_t& slot) {
        for (size_t i = 0; i < faces.size(); ++i) {
            // Reuses a face opened earlier for the same file and index, possibly under another
            // family name.
            if (faces[i].index == ref.index && faces[i].file == ref.file) {
                slot = i;
                return true;
            }
        }
        FT_Face opened = nullptr;
        // Any non-zero error is logged and refused, including the -1 used when FreeType never
        // initialised.
        const FT_Error error = library ? FT_New_Face(library, ref.file.c_str(), ref.index, &opened) : -1;
        if (error != 0) {
            CCLog("CCTextRenderer: cannot load font %s: FreeType error %d", ref.file.c_str(), int(error));
            return false;
        }
        faces.push_back({ref.file, ref.index, opened});
        slot = faces.size() - 1;
        return true;
    }

    bool resolveFamily(const char* family, size_t& slot) {
        FontRef ref;
        // An empty family skips the exact lookup and goes straight to the fallback.
        if (*family && matchFamily(family, true, ref) && openFace(ref, slot)) return true;
        if (matchFamily(kFallbackFamily, false, ref) && openFace(ref, slot)) return true;
        CCLog("CCTextRenderer: no font for the family \"%s\" nor for \"%s\"", family, kFallbackFamily);
        return false;
    }

    void forgetGlyphs() {
        for (Glyph& g : ascii) g = Glyph();
    }

    bool applySize(int pixels) {
        if (pixels == size) return true;
        // size is cleared first, so a failed FT_Set_Pixel_Sizes leaves no size recorded and the
        // next call tries again. The cached advances belong to the old size and are dropped either
        // way.
        size = 0;
        forgetGlyphs();
        const FT_Error error = FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
        if (error != 0) {
            CCLog("CCTextRenderer: font %s cannot be set to %d pixels: FreeType error %d",
                  face->family_name ? face->family_name : "?", pixels, int(error));
            return false;
        }
        size = pixels;
        const FT_Size_Metrics& m = face->size->metrics;
        // Both metrics are rounded up to whole pixels in 26.6: an ascender of 700 (10.94 px)
        // becomes 704 (11 px). The line height is at least 64, one pixel, so every line advances.
        ascender = (m.ascender + 63) & ~FT_Pos(63);
        lineHeight = std::max<FT_Pos>((m.height + 63) & ~FT_Pos(63), 64);
        return true;
    }

    Glyph glyph(char32_t c) {
        if (c < 128 && ascii[c].known) return ascii[c];
        Glyph g;
        g.index = FT_Get_Char_Index(face, c);
        // A glyph that fails to load keeps an advance of 0 and takes no room. This load overwrites
        // face->glyph, which drawLine reloads with rendering.
        g.advance = FT_Load_Glyph(face, g.index, FT_LOAD_DEFAULT) == 0 ? face->glyph->advance.x : 0;
        g.known = true;
        if (c < 128) ascii[c] = g;
        return g;
    }

    FT_Pos kerning(FT_UInt previous, FT_UInt current) const {
        FT_Vector delta{0, 0};
        // Glyph 0 marks both the start of a line and a missing glyph, and neither is kerned.
        if (previous == 0 || current == 0 || !FT_HAS_KERNING(face)) return 0;
        return FT_Get_Kerning(face, previous, current, FT_KERNING_DEFAULT, &delta) == 0 ? delta.x : 0;
    }

    // Width of [p, end) on one line, with and without the spaces it ends with; `previous` is the
    // last glyph met, for kerning with what follows.
    void measureRun(const unsigned char* p, const unsigned char* end, FT_Pos& width, FT_Pos& inked,
                    FT_UInt& previous) {
        width = inked = 0;
        previous = 0;
        while (p < end) {
            const char32_t c = decodeUTF8(p, end);
            // Control characters are skipped without touching previous, so kerning spans across
            // them.
            if (isControl(c)) continue;
            const Glyph g = glyph(c);
            width += kerning(previous, g.index) + g.advance;
            previous = g.index;
            // Spaces widen the run but do not move inked, so inked ends at the last non-space
            // character.
            if (c != ' ') inked = width;
        }
    }

    void layout(const unsigned char* text, size_t length, float wrapWidth, std::vector<CCTextLine>& out) {
        out.clear();
        const unsigned char* const end = text + length;
        // Example: a wrap width of 100.5 becomes 6432 units. A width of 0 or below means no
        // wrapping.
        const FT_Pos limit = wrapWidth > 0 ? FT_Pos(std::floor(double(wrapWidth) * 64.0)) : 0;
        uint32_t lineBegin = 0;
        uint32_t breakAfter = 0;  // end of the last break character on this line, when hasBreak
        bool hasBreak = false;
        FT_Pos width = 0;
        FT_Pos inked = 0;
        FT_UInt previous = 0;
        for (const unsigned char* p = text; p < end;) {
            // Byte offset of c, which is where a new line starts if c is pushed onto it.
            const uint32_t at = uint32_t(p - text);
            const char32_t c = decodeUTF8(p, end);
            if (isLineBreak(c)) {
                // "\r\n" counts as one break: p already points past the '\r', and this also skips
                // the '\n'.
                if (c == '\r' && p < end && *p == '\n') ++p;
                // A hard-broken line keeps its full width, trailing spaces included.
                out.push_back({lineBegin, at, toPixels(width)});
                lineBegin = uint32_t(p - text);
                hasBreak = false;
                width = inked = 0;
                previous = 0;
                continue;
            }
            if (isControl(c)) continue;
            const Glyph g = glyph(c);
            width += kerning(previous, g.index) + g.advance;
            previous = g.index;
            if (c != ' ') inked = width;
            // Only the current line is measured, and every break starts it afresh, so a remainder
            // still too wide (a long word) is broken again before the character that overflows.
            while (limit > 0 && inked > limit && at > lineBegin) {
                // Example with a 50-pixel limit: in "ab cd", if 'd' overflows, the cut falls after
                // the space. The line "ab " is recorded without the width of its space, and "cd"
                // is measured again as the new line. Without a break the cut falls before c
                // itself; once c starts the line, at equals lineBegin and the loop stops, leaving
                // c alone however wide it is. Spaces never start a wrap, since they do not raise
                // inked.
                const uint32_t cut = hasBreak ? breakAfter : at;
                FT_Pos cutWidth = 0;
                FT_Pos cutInked = 0;
                FT_UInt unused = 0;
                measureRun(text + lineBegin, text + cut, cutWidth, cutInked, unused);
                out.push_back({lineBegin, cut, toPixels(cutInked)});
                lineBegin = cut;
                hasBreak = false;
                // Recomputes width, inked and previous for the remainder up to and including c, so
                // the loop test sees the new line.
                measureRun(text + lineBegin, p, width, inked, previous);
            }
            // Checked after any cut, so the position after c is recorded on the line c ends up on.
            if (isBreakCharacter(c)) {
                breakAfter = uint32_t(p - text);
                hasBreak = true;
            }
        }
        // The last line is always pushed, so empty text yields one line of width 0, and text
        // ending in a break yields a final empty line.
        out.push_back({lineBegin, uint32_t(length), toPixels(width)});
    }

    // Adds a glyph's coverage to white premultiplied pixels, clipped to the bitmap.
    static void blit(const FT_Bitmap& bitmap, int left, int top, unsigned char* pixels, int width,
                     int height) {
        const int rows = int(bitmap.rows);
        const int columns = int(bitmap.width);
        const int pitch = bitmap.pitch;
        const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        // Only 8-bit grey and 1-bit mono bitmaps are drawn; other pixel modes are skipped.
        if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
        // Columns are clipped once for all rows. With left = -3, 10 columns and a bitmap width of
        // 5, columns 3 to 7 land on x 0 to 4.
        const int first = std::max(0, -left);
        const int last = std::min(columns, width - left);
        if (first >= last) return;
        for (int r = 0; r < rows; ++r) {
            const int y = top + r;
            if (y < 0 || y >= height) continue;
            // The sign of pitch gives the row order in memory; when it is negative, row r is read
            // from the opposite end.
            const unsigned char* row = pitch >= 0 ? bitmap.buffer + ptrdiff_t(r) * pitch
                                                  : bitmap.buffer + ptrdiff_t(rows - 1 - r) * -pitch;
            unsigned char* out = pixels + (size_t(y) * size_t(width) + size_t(left + first)) * 4;
            for (int c = first; c < last; ++c, out += 4) {
                // Mono stores eight pixels per byte, the leftmost in the highest bit, and each
                // pixel is either off or at full coverage.
                const unsigned coverage = mono ? ((row[c >> 3] >> (7 - (c & 7))) & 1u) * 255u : row[c];
                if (coverage == 0) continue;
                const unsigned alpha = out[3];
                // Coverage is combined as a union, so overlapping glyphs never pass full: alpha
                // 128 and coverage 128 give 128 + 128 - 64 = 192. Each colour channel equals alpha
                // because the text is white and premultiplied.
                const auto value = static_cast<unsigned char>(alpha + coverage - alpha * coverage / 255u);
                out[0] = out[1] = out[2] = out[3] = value;
            }
        }
    }

    void drawLine(const unsigned char* p, const unsigned char* end, FT_Pos penX, int baseline,
                  unsigned char* pixels, int width, int height) {
        FT_UInt previous = 0;
        while (p < end) {
            const char32_t c = decodeUTF8(p, end);
            if (isControl(c)) continue;
            const Glyph g = glyph(c);
            // penX stays in 26.6 like the advances and is shifted to whole pixels only when the
            // bitmap is placed.
            penX += kerning(previous, g.index);
            previous = g.index;
            if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) == 0) {
                const FT_GlyphSlot slot = face->glyph;
                // bitmap_left and bitmap_top place the bitmap relative to the pen on the baseline.
                // bitmap_top counts upward, hence the subtraction from the baseline row.
                blit(slot->bitmap, int(penX >> 6) + slot->bitmap_left, baseline - slot->bitmap_top, pixels,
                     width, height);
            }
            // The cached advance is used, so glyphs are spaced exactly as layout measured them.
            penX += g.advance;
        }
    }
};

CCTextRenderer* CCTextRenderer::sharedTextRenderer() {
    // Constructed on the first call and destroyed at program exit.
    static CCTextRenderer shared;
    return &shared;
}

CCTextRenderer::CCTextRenderer() : m_impl(new Impl) {}

CCTextRenderer::~CCTextRenderer() = default;

bool CCTextRenderer::setFont(const char* family, int size) {
    Impl& d = *m_impl;
    if (size <= 0 || size > kMaxFontSize) {
        CCLog("CCTextRenderer: font size %d refused: it must be 1 to %d pixels", size, kMaxFontSize);
        return false;
    }
    // A null family is treated as the empty name, which resolves straight to the fallback.
    const char* name = family ? family : "";
    // The family is resolved again only when the name changes or no face is selected, as after a
    // failed size.
    if (!d.face || d.selectedFamily != name) {
        size_t slot = 0;
        const auto known = d.familyFaces.find(name);
        if (known != d.familyFaces.end()) {
            slot = known->second;
        } else if (d.resolveFamily(name, slot)) {
            d.familyFaces.emplace(name, slot);
        } else {
            return false;
        }
        // Only a different face drops the recorded size, so that applySize sets the size on the
        // new face. Two names resolving to one face keep the size.
        if (d.faces[slot].face != d.face) {
            d.face = d.faces[slot].face;
            d.size = 0;
        }
        d.selectedFamily = name;
    }
    if (d.applySize(size)) return true;
    // No face stays selected after a failed size, so measure and layout return nothing, and the
    // next setFont resolves the family again.
    d.face = nullptr;
    return false;
}

const char* CCTextRenderer::fontFile() const {
    for (const LoadedFace& f : m_impl->faces) {
        if (f.face == m_impl->face) return f.file.c_str();
    }
    return "";
}

float CCTextRenderer::lineHeight() const { return toPixels(m_impl->lineHeight); }

float CCTextRenderer::measure(const char* text, size_t length) {
    if (!m_impl->face || !text) return 0.0f;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    FT_Pos width = 0;
    FT_Pos inked = 0;
    FT_UInt previous = 0;
    m_impl->measureRun(p, p + length, width, inked, previous);
    // The full width is returned, trailing spaces included.
    return toPixels(width);
}

void CCTextRenderer::layout(const char* text, size_t length, float wrapWidth,
                            std::vector<CCTextLine>& lines) {
    // The output is cleared even when nothing is laid out.
    lines.clear();
    if (!m_impl->face || !text) return;
    m_impl->layout(reinterpret_cast<const unsigned char*>(text), length, wrapWidth, lines);
}

bool CCTextRenderer::render(const char* text, int boxWidth, int boxHeight, unsigned align, const char* family,
                            int size, CCTextBitmap& out) {
    // Reset first, so every false return leaves an empty bitmap.
    out = CCTextBitmap();
    if (!text) return false;
    // Negative sides are refused before they are compared as unsigned values.
    if (boxWidth < 0 || boxHeight < 0 || unsigned(boxWidth) > kMaxBitmapSide ||
        unsigned(boxHeight) > kMaxBitmapSide) {
        CCLog("CCTextRenderer: text box %d x %d refused: each side must be 0 to %u pixels", boxWidth,
              boxHeight, kMaxBitmapSide);
        return false;
    }
    if (!setFont(family, size)) return false;

    Impl& d = *m_impl;
    const size_t length = std::strlen(text);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // The box width is also the wrap width, so a width of 0 means no wrapping.
    d.layout(bytes, length, float(boxWidth), d.lines);
    float realWidth = 0.0f;
    for (const CCTextLine& line : d.lines) realWidth = std::max(realWidth, line.width);
    const float realHeight = float(d.lines.size()) * lineHeight();
    // Empty text gives one line of width 0 and is refused here. The negated tests also refuse NaN.
    if (!(realWidth > 0.0f) || !(realHeight > 0.0f)) return false;

    // A zero side of the box takes the text's own size.
    const float box[2] = {boxWidth > 0 ? float(boxWidth) : realWidth,
                          boxHeight > 0 ? float(boxHeight) : realHeight};
    // Text taller than the box makes the bitmap taller; the width is always the box's.
    const float fullHeight = std::max(realHeight, box[1]);
    if (box[0] > float(kMaxBitmapSide) || fullHeight > float(kMaxBitmapSide) ||
        uint64_t(box[0]) * uint64_t(fullHeight) > kMaxBitmapPixels) {
        CCLog(
            "CCTextRenderer: text bitmap of %.0f x %.0f pixels refused: at most %u per side and %llu in all",
            double(box[0]), double(fullHeight), kMaxBitmapSide,
            static_cast<unsigned long long>(kMaxBitmapPixels));
        return false;
    }
    const unsigned width = unsigned(box[0]);
    const unsigned height = unsigned(fullHeight);
    if (width == 0 || height == 0) return false;

    // Example: 0x31 is vertical 3 (centre) and horizontal 1 (left). Any horizontal code other than
    // 2 or 3 aligns left, and any vertical code other than 1 or 2 centres the text when it fits.
    const unsigned horizontal = align & 0x0F;
    const unsigned vertical = (align >> 4) & 0x0F;
    // offsetX places the whole block, and each line's slack against the widest line aligns it
    // inside the block. In a 200-pixel box holding a 150-pixel block, centred, a 100-pixel line
    // starts at 25 + 50/2 = 50, which equals (200 - 100) / 2.
    const float offsetX = horizontal == 3   ? (box[0] - realWidth) / 2
                          : horizontal == 2 ? box[0] - realWidth
                                            : 0.0f;
    // Text taller than its box fills the bitmap from the top whatever the vertical alignment.
    const float top = vertical == 1 || realHeight >= box[1] ? 0.0f
                      : vertical == 2                       ? box[1] - realHeight
                                                            : (box[1] - realHeight) / 2;

    // The () zeroes the pixels, so everything not drawn stays transparent. nothrow turns an
    // allocation failure into a logged false.
    out.data.reset(new (std::nothrow) unsigned char[size_t(width) * height * 4]());
    if (!out.data) {
        CCLog("CCTextRenderer: no memory for a text bitmap of %u x %u pixels", width, height);
        return false;
    }
    const int textTop = int(std::floor(top));
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const CCTextLine& line = d.lines[i];
        const float slack = realWidth - line.width;
        const float x = offsetX + (horizontal == 3 ? slack / 2 : horizontal == 2 ? slack : 0.0f);
        // lineHeight and ascender are whole pixels in 26.6, so the baseline is exact: line i sits
        // i line heights plus the ascender below the text top.
        const int baseline = textTop + int(toPixels(FT_Pos(i) * d.lineHeight + d.ascender));
        // x is floored to a whole pixel and then converted to 26.6 for the pen.
        d.drawLine(bytes + line.begin, bytes + line.end, FT_Pos(std::floor(x)) * 64, baseline, out.data.get(),
                   int(width), int(height));
    }
    out.width = width;
    out.height = height;
    return true;
}

bool ccRenderStringToImage(const char* text, CCImage::ETextAlign align, const char* fontName, int size,
                           ccBitmapInfo* info) {
    if (!info) return false;
    // The sides are checked before the conversion to int, so they keep their values.
    if (info->width > CCTextRenderer::kMaxBitmapSide || info->height > CCTextRenderer::kMaxBitmapSide) {
        CCLog("CCTextRenderer: text box %u x %u refused: each side must be 0 to %u pixels", info->width,
              info->height, CCTextRenderer::kMaxBitmapSide);
        return false;
    }
    CCTextBitmap bitmap;
    if (!CCTextRenderer::sharedTextRenderer()->render(text, int(info->width), int(info->height),
                                                      unsigned(align), fontName, size, bitmap)) {
        return false;
    }
    // info's old buffer is freed only on success, and info takes ownership of the new[]
    // allocation.
    delete[] info->data;
    info->data = bitmap.data.release();
    // width and height go in as the box and come back as the bitmap's actual size.
    info->width = bitmap.width;
    info->height = bitmap.height;
    info->bitsPerComponent = 8;
    info->hasAlpha = true;
    info->isPremultipliedAlpha = true;
    return true;
}

}  // namespace tarra
