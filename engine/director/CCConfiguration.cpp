/*
 * Implements the shared configuration as a lazily created singleton built around one retained
 * dictionary. init seeds the dictionary with the version and the build switches. Once a GL context
 * is current, gatherGPUInfo adds the driver's strings, limits and extension checks, storing them
 * both in typed fields and in the dictionary. loadConfigFile then adds a file's entries under keys
 * that are still free. The typed getters read the fields, while the key getters accept several
 * value classes and fall back to the caller's default.
 */
#include "director/CCConfiguration.h"

#include <cstring>

#include "base/CCBool.h"
#include "base/CCDictionary.h"
#include "base/CCDouble.h"
#include "base/CCInteger.h"
#include "base/CCPrettyPrinter.h"
#include "base/CCString.h"
#include "base/ccEngineVersion.h"
#include "director/CCDirector.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCGL.h"

namespace tarra {

namespace {

// Created on the first sharedConfiguration call and cleared by purgeConfiguration.
CCConfiguration* s_sharedConfiguration = nullptr;

// GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, spelled out for headers that lack it.
constexpr GLenum kMaxCombinedTextureImageUnits = 0x8B4D;

CCString* glText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null when it fails; falling back to the empty text keeps each of these
    // keys a CCString.
    return CCString::create(text ? text : "");
}

}  // namespace

// Balances the retain in init.
CCConfiguration::~CCConfiguration() { CC_SAFE_RELEASE(m_pValueDict); }

CCConfiguration* CCConfiguration::sharedConfiguration() {
    if (!s_sharedConfiguration) {
        s_sharedConfiguration = new CCConfiguration();
        // init runs once, when the object is created; the GPU facts still wait for gatherGPUInfo.
        s_sharedConfiguration->init();
    }
    return s_sharedConfiguration;
}

// The next sharedConfiguration call builds a new object, whose GPU facts are missing until
// gatherGPUInfo runs again.
void CCConfiguration::purgeConfiguration() { CC_SAFE_RELEASE_NULL(s_sharedConfiguration); }

bool CCConfiguration::init() {
    m_pValueDict = CCDictionary::create();
    // Retained so the dictionary lives until the destructor releases it.
    m_pValueDict->retain();
    m_pValueDict->setObject(CCString::create(ccEngineVersion()), "tarra.version");
    m_pValueDict->setObject(CCBool::create(false), "tarra.compiled_with_profiler");
    m_pValueDict->setObject(CCBool::create(true), "tarra.compiled_with_gl_state_cache");
    return true;
}

void CCConfiguration::gatherGPUInfo() {
    m_pValueDict->setObject(glText(GL_VENDOR), "gl.vendor");
    m_pValueDict->setObject(glText(GL_RENDERER), "gl.renderer");
    m_pValueDict->setObject(glText(GL_VERSION), "gl.version");

    // Only a pointer to the driver's text is kept, and it must be set before the hasGLExtension
    // calls below.
    m_pGlExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_nMaxTextureSize);
    m_pValueDict->setObject(CCInteger::create(m_nMaxTextureSize), "gl.max_texture_size");

    glGetIntegerv(kMaxCombinedTextureImageUnits, &m_nMaxTextureUnits);
    m_pValueDict->setObject(CCInteger::create(m_nMaxTextureUnits), "gl.max_texture_units");

    m_bSupportsPVRTC = hasGLExtension("GL_IMG_texture_compression_pvrtc");
    m_pValueDict->setObject(CCBool::create(m_bSupportsPVRTC), "gl.supports_PVRTC");

    // Set to true without any query to the driver.
    m_bSupportsNPOT = true;
    m_pValueDict->setObject(CCBool::create(m_bSupportsNPOT), "gl.supports_NPOT");

    m_bSupportsBGRA8888 = hasGLExtension("GL_IMG_texture_format_BGRA888");
    m_pValueDict->setObject(CCBool::create(m_bSupportsBGRA8888), "gl.supports_BGRA8888");

    m_bSupportsDiscardFramebuffer = hasGLExtension("GL_EXT_discard_framebuffer");
    m_pValueDict->setObject(CCBool::create(m_bSupportsDiscardFramebuffer), "gl.supports_discard_framebuffer");

    // Matches the Apple and the ARB names alike.
    m_bSupportsShareableVAO = hasGLExtension("vertex_array_object");
    m_pValueDict->setObject(CCBool::create(m_bSupportsShareableVAO), "gl.supports_vertex_array_object");
}

void CCConfiguration::dumpInfo() const {
    CCPrettyPrinter visitor(0);
    m_pValueDict->acceptVisitor(visitor);
}

bool CCConfiguration::hasGLExtension(const char* searchName) const {
    // A substring test, so a name also matches inside a longer extension name: "GL_EXT_discard"
    // would match GL_EXT_discard_framebuffer.
    return m_pGlExtensions && searchName && strstr(m_pGlExtensions, searchName) != nullptr;
}

const char* CCConfiguration::getStringValue(const char* key, const char* defaultValue) const {
    // Only CCString entries count; a CCInteger or CCBool under the key yields the default.
    if (auto* str = dynamic_cast<CCString*>(m_pValueDict->objectForKey(key))) return str->getCString();
    return defaultValue;
}

bool CCConfiguration::getBoolValue(const char* key, bool defaultValue) const {
    CCObject* object = m_pValueDict->objectForKey(key);
    if (auto* boolValue = dynamic_cast<CCBool*>(object)) return boolValue->getValue();
    // String entries follow CCString's rule: "false" gives false, but "no" or "False" give true.
    if (auto* str = dynamic_cast<CCString*>(object)) return str->boolValue();
    return defaultValue;
}

double CCConfiguration::getNumberValue(const char* key, double defaultValue) const {
    CCObject* object = m_pValueDict->objectForKey(key);
    // Tried as a double, then an integer, then a string. A string "12abc" gives 12, and a CCBool
    // gives the default.
    if (auto* doubleValue = dynamic_cast<CCDouble*>(object)) return doubleValue->getValue();
    if (auto* intValue = dynamic_cast<CCInteger*>(object)) return intValue->getValue();
    if (auto* str = dynamic_cast<CCString*>(object)) return str->doubleValue();
    return defaultValue;
}

CCObject* CCConfiguration::getObject(const char* key) const { return m_pValueDict->objectForKey(key); }

// The dictionary takes the value first and the key second.
void CCConfiguration::setObject(const char* key, CCObject* value) { m_pValueDict->setObject(value, key); }

void CCConfiguration::loadConfigFile(const char* filename) {
    if (!filename) return;
    // An unreadable file comes back as an empty dictionary (and is logged by the reader).
    CCDictionary* dict = CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(filename);
    if (!dict) return;

    auto* metadata = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"));
    auto* format = metadata ? dynamic_cast<CCString*>(metadata->objectForKey("format")) : nullptr;
    auto* data = dynamic_cast<CCDictionary*>(dict->objectForKey("data"));
    // The format is read with intValue, so "1" and "1.5" both pass. A missing metadata entry, a
    // missing format or a format that is not a string is rejected.
    if (!format || format->intValue() != 1) {
        CCLog("configuration file %s: no metadata format 1, ignored", filename);
    } else if (!data) {
        CCLog("configuration file %s: no data dictionary, ignored", filename);
    } else {
        CCDictElement* element = nullptr;
        CCDICT_FOREACH(data, element) {
            // Built-in, GPU and earlier values win over the file.
            if (!m_pValueDict->objectForKey(element->getStrKey())) {
                m_pValueDict->setObject(element->getObject(), element->getStrKey());
            }
        }
        // The director is told to re-read its settings only after entries were merged.
        CCDirector::sharedDirector()->setDefaultValues();
    }
    // Past the null check, the file's dictionary is released on every path, whether it was used or
    // not.
    dict->release();
}

}  // namespace tarra
