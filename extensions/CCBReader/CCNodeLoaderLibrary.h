// Registry of node loaders by class name, with the default loaders of the engine's node classes.
#pragma once

#include <map>
#include <string>

#include "CCBReader/CCNodeLoader.h"

namespace tarra::extension {

class CCNodeLoaderLibrary : public CCObject {
public:
    CCNodeLoaderLibrary() = default;
    ~CCNodeLoaderLibrary() override;
    CCNodeLoaderLibrary(const CCNodeLoaderLibrary&) = delete;
    CCNodeLoaderLibrary& operator=(const CCNodeLoaderLibrary&) = delete;

    static CCNodeLoaderLibrary* library();
    static CCNodeLoaderLibrary* newDefaultCCNodeLoaderLibrary();
    static CCNodeLoaderLibrary* sharedCCNodeLoaderLibrary();
    static void purgeSharedCCNodeLoaderLibrary();

    void registerDefaultCCNodeLoaders();
    // A name already registered keeps its first loader.
    void registerCCNodeLoader(const char* pClassName, CCNodeLoader* pCCNodeLoader);
    void unregisterCCNodeLoader(const char* pClassName);
    CCNodeLoader* getCCNodeLoader(const char* pClassName);
    void purge(bool pDelete);

private:
    std::map<std::string, CCNodeLoader*> mCCNodeLoaders;
};

}  // namespace tarra::extension
