// Typed user settings (bool, int, float, double, string) by key. The values live in a per-user
// store: an XML property list under $XDG_CONFIG_HOME (default ~/.config)/<application name>/,
// replaced atomically on flush, on purge and when the program ends. A legacy "UserDefault.xml" in
// the caches directory is still honoured: when it is read, every key it holds moves into the store
// as the text it holds, in one save, and leaves it in one rewrite once the store's file holds it
// (an emptied file goes). A value reads the same by the store's conversions wherever it came from.
// A legacy path that leads to the store's own file is never read as legacy settings; one that
// leads to what the store leaves at its path as none of its own (its link to the legacy file) is.
//
// What is found at either file's path is judged by one rule (ccSettingsFile.h). Only the store's
// own file is ever moved aside (a FIFO or folder in its place as well), never a link there or what
// it leads to, and only the store's regular file or the regular file its symbolic link leads to
// (when the link's owner owns it) is ever replaced. A file that cannot be read for a reason other
// than its contents, store's or legacy, holds every save back: nothing is saved while it cannot be
// read (the legacy file is tried again at each get). So does a store file that is a link to
// anything but a regular file or to a file of another owner, or a linked file that holds something
// other than settings (an empty one is filled by the save).
#pragma once

#include <string>

namespace tarra {

class CCUserDefault {
public:
    // Settings files larger than this are not read: the store's own file is moved aside (also when
    // its settings, as the store writes them, would be larger), the legacy one ignored, and never
    // rewritten larger. A setter that would make the store's file larger is refused with a log
    // line.
    static constexpr unsigned long long kMaxSettingsFileSize = 4ull * 1024 * 1024;

    ~CCUserDefault();

    bool getBoolForKey(const char* pKey);
    bool getBoolForKey(const char* pKey, bool defaultValue);
    int getIntegerForKey(const char* pKey);
    int getIntegerForKey(const char* pKey, int defaultValue);
    float getFloatForKey(const char* pKey);
    float getFloatForKey(const char* pKey, float defaultValue);
    double getDoubleForKey(const char* pKey);
    double getDoubleForKey(const char* pKey, double defaultValue);
    std::string getStringForKey(const char* pKey);
    std::string getStringForKey(const char* pKey, const std::string& defaultValue);

    // Setters change the store in memory; flush (or the end of the program) writes it.
    void setBoolForKey(const char* pKey, bool value);
    void setIntegerForKey(const char* pKey, int value);
    void setFloatForKey(const char* pKey, float value);
    void setDoubleForKey(const char* pKey, double value);
    void setStringForKey(const char* pKey, const std::string& value);

    // Writes the store when it changed. False when the file could not be replaced, or while a value
    // set in this run was refused and its key has not been set since with one the store takes
    // (every other setting is saved all the same).
    bool flush();

    static CCUserDefault* sharedUserDefault();
    // Writes the store and forgets it and the shared instance; the next use reads the file again.
    static void purgeSharedUserDefault();
    // The legacy file: the caches directory + "UserDefault.xml", computed once per process.
    static const std::string& getXMLFilePath();
    static bool isXMLFileExist();
    // The store's file.
    static std::string getSettingsFilePath();

private:
    CCUserDefault() = default;
    static void initXMLFilePath();

    static CCUserDefault* m_spUserDefault;
    static std::string m_sFilePath;
    static bool m_sbIsFilePathInitialized;
};

}  // namespace tarra
