// Builds the nine built-in programs on first use and shares programs by key.
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCDictionary;
class CCGLProgram;

class CCShaderCache : public CCObject {
public:
    CCShaderCache();
    ~CCShaderCache() override;

    static CCShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    bool init();
    void loadDefaultShaders();
    // Rebuilds the built-ins in place after the GL context lost them; holders keep valid objects.
    void reloadDefaultShaders();

    CCGLProgram* programForKey(const char* key);
    void addProgram(CCGLProgram* program, const char* key);

private:
    void loadDefaultShader(CCGLProgram* program, int type);

    CCDictionary* m_pPrograms = nullptr;
};

}  // namespace tarra
