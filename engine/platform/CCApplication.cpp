#include "platform/CCApplication.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/CCFileUtils.h"
#include "platform/linux/CCDirectorCaller.h"

namespace tarra {

namespace {

CCApplication* s_sharedApplication = nullptr;

// The first non-empty locale setting, in the order the C library consults them for messages.
const char* preferredLocale() {
    const char* language = getenv("LANGUAGE");
    if (language && language[0] != '\0') return language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value && value[0] != '\0') return value;
    }
    return "";
}

}  // namespace

CCApplication::CCApplication() { s_sharedApplication = this; }

CCApplication::~CCApplication() {
    if (s_sharedApplication == this) s_sharedApplication = nullptr;
}

CCApplication* CCApplication::sharedApplication() { return s_sharedApplication; }

int CCApplication::run() {
    if (!applicationDidFinishLaunching()) return 0;
    CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
    CCDirectorCaller::runMainLoop();
    return 0;
}

void CCApplication::setAnimationInterval(double interval) {
    CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

ccLanguageType CCApplication::languageFromLocale(const char* locale) {
    // LANGUAGE may list several, colon-separated: the first is the preferred one. The language
    // code ends at the territory, codeset or modifier ("de_AT.UTF-8@euro", "pt-BR").
    size_t length = strcspn(locale, ":_-.@");
    static const char* const codes[] = {"en", "zh", "fr", "it", "de", "es",
                                        "ru", "ko", "ja", "hu", "pt", "ar"};
    for (size_t i = 0; i < sizeof(codes) / sizeof(codes[0]); ++i) {
        if (length == strlen(codes[i]) && strncmp(locale, codes[i], length) == 0) {
            return static_cast<ccLanguageType>(i);
        }
    }
    return kLanguageEnglish;
}

ccLanguageType CCApplication::getCurrentLanguage() { return languageFromLocale(preferredLocale()); }

TargetPlatform CCApplication::getTargetPlatform() { return kTargetMacOS; }

void CCApplication::setResourceRootPath(const std::string& rootResDir) {
    // An empty root would put the working directory first among the search paths.
    if (rootResDir.empty()) return;
    m_resourceRootPath = rootResDir;
    if (m_resourceRootPath.back() != '/') m_resourceRootPath += '/';

    CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
    std::vector<std::string> searchPaths = fileUtils->getSearchPaths();
    searchPaths.insert(searchPaths.begin(), m_resourceRootPath);
    fileUtils->setSearchPaths(searchPaths);
}

void CCApplication::setStartupScriptFilename(const std::string& startupScriptFile) {
    m_startupScriptFilename = startupScriptFile;
    for (char& c : m_startupScriptFilename) {
        if (c == '\\') c = '/';
    }
}

}  // namespace tarra
