// Bitmap-font descriptions (.fnt) from untrusted bytes, read from a file without a GL context:
// the configuration is parsed and every glyph, kerning pair and the description are read back.
#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "base/CCPoolManager.h"
#include "base/CCString.h"
#include "labels/CCBMFontConfiguration.h"

using namespace tarra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    static const fuzz::InputFile file("bmfont");
    if (!file.write(data, size)) return 0;

    CCPoolManager::sharedPoolManager()->push();
    if (CCBMFontConfiguration* config = FNTConfigLoadFile(file.path())) {
        volatile float sink = 0;
        unsigned int previous = 0xFFFF;
        for (unsigned int id : *config->getCharacterSet()) {
            const _BMFontDef* def = config->fontDefForCharacter(id);
            if (def) sink = sink + def->rect.size.width + def->xAdvance + def->xOffset + def->yOffset;
            sink = sink + static_cast<float>(config->kerningAmountForKey(ccBMFontKerningKey(previous, id)));
            previous = id;
        }
        (void)config->description()->getCString();
        (void)sink;
    }
    FNTConfigRemoveCache();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
