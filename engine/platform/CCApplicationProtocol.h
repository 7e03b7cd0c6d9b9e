// What the platform asks of the game's application object.
#pragma once

namespace tarra {

enum ccLanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic,
};

enum TargetPlatform {
    kTargetWindows = 0,
    kTargetLinux = 1,
    kTargetMacOS = 2,
};

class CCApplicationProtocol {
public:
    virtual ~CCApplicationProtocol() = default;

    // The game's set-up; false leaves the program without frames.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    virtual void setAnimationInterval(double interval) = 0;
    virtual ccLanguageType getCurrentLanguage() = 0;
    virtual TargetPlatform getTargetPlatform() = 0;
};

}  // namespace tarra
