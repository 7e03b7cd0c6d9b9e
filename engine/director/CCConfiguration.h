// Process-wide dictionary of engine facts and settings: version and build switches, the GPU's
// identity and limits (gathered once a GL context exists) and whatever a configuration file adds.
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCDictionary;

class CCConfiguration : public CCObject {
public:
    ~CCConfiguration() override;

    static CCConfiguration* sharedConfiguration();
    static void purgeConfiguration();

    bool init();

    // Reads the GL driver's facts; needs the current GL context. The director calls it when it
    // gets its GL view; calling it again refreshes the values.
    void gatherGPUInfo();
    // Formats the values for inspection; the text is not written anywhere.
    void dumpInfo() const;

    int getMaxTextureSize() const { return m_nMaxTextureSize; }
    int getMaxTextureUnits() const { return m_nMaxTextureUnits; }
    bool supportsNPOT() const { return m_bSupportsNPOT; }
    bool supportsPVRTC() const { return m_bSupportsPVRTC; }
    bool supportsBGRA8888() const { return m_bSupportsBGRA8888; }
    bool supportsDiscardFramebuffer() const { return m_bSupportsDiscardFramebuffer; }
    bool supportsVertexArrayObject() const { return m_bSupportsShareableVAO; }

    // Substring search in the GL extension text; false before the GPU facts are gathered.
    bool hasGLExtension(const char* searchName) const;

    const char* getStringValue(const char* key, const char* defaultValue = nullptr) const;
    bool getBoolValue(const char* key, bool defaultValue = false) const;
    double getNumberValue(const char* key, double defaultValue = 0.0) const;
    CCObject* getObject(const char* key) const;
    void setObject(const char* key, CCObject* value);

    // Adds the "data" entries of a property list whose "metadata" has "format" 1; keys that already
    // hold a value keep it. Then the director re-reads its settings.
    void loadConfigFile(const char* filename);

private:
    CCConfiguration() = default;

    int m_nMaxTextureSize = 0;
    bool m_bSupportsPVRTC = false;
    bool m_bSupportsNPOT = false;
    bool m_bSupportsBGRA8888 = false;
    bool m_bSupportsDiscardFramebuffer = false;
    bool m_bSupportsShareableVAO = false;
    int m_nMaxTextureUnits = 0;
    const char* m_pGlExtensions = nullptr;
    CCDictionary* m_pValueDict = nullptr;
};

}  // namespace tarra
