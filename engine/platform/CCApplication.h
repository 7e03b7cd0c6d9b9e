// The engine's application object: the game's delegate derives from it, the start-up code runs it
// once the window and the GL view exist.
#pragma once

#include <string>

#include "platform/CCApplicationProtocol.h"

namespace tarra {

class CCApplication : public CCApplicationProtocol {
public:
    // Registers itself as the shared application (a later construction replaces it).
    CCApplication();
    ~CCApplication() override;

    static CCApplication* sharedApplication();

    // Calls applicationDidFinishLaunching and, when it succeeds, starts the frame timer and runs
    // frames until the director ends (closing the window ends it). Returns 0.
    int run();

    // Hands the interval to the frame timer, which paces in whole ticks of 1/60 s.
    void setAnimationInterval(double interval) override;
    // From the preferred locale of the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    ccLanguageType getCurrentLanguage() override;
    // The code of this desktop platform: 2.
    TargetPlatform getTargetPlatform() override;

    // Stores the root with a trailing "/" and puts it first among the file search paths.
    void setResourceRootPath(const std::string& rootResDir);
    const std::string& getResourceRootPath() const { return m_resourceRootPath; }

    // Stored with every backslash turned into "/"; nothing runs it.
    void setStartupScriptFilename(const std::string& startupScriptFile);
    const std::string& getStartupScriptFilename() const { return m_startupScriptFilename; }

    // The language code of a locale identifier such as "de_AT.UTF-8", "pt-BR" or "sv".
    static ccLanguageType languageFromLocale(const char* locale);

private:
    std::string m_resourceRootPath;
    std::string m_startupScriptFilename;
};

}  // namespace tarra
