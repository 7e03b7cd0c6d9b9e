#include "platform/CCUserDefault.h"

#include <tinyxml2.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/ccPlist.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/ccPlatformPaths.h"

namespace tarra {

namespace {

constexpr const char* kSettingsFileName = "settings.plist";

// One stored value with the conversions of a number or a string object.
struct Setting {
    enum Kind { kBool, kInteger, kFloat, kDouble, kString };
    Kind kind = kString;
    long long integer = 0;  // bool and int
    double real = 0;        // float and double
    std::string text;

    static Setting ofBool(bool v) { return Setting{kBool, v ? 1 : 0, 0, {}}; }
    static Setting ofInteger(long long v) { return Setting{kInteger, v, 0, {}}; }
    static Setting ofFloat(float v) { return Setting{kFloat, 0, v, {}}; }
    static Setting ofDouble(double v) { return Setting{kDouble, 0, v, {}}; }
    static Setting ofString(const std::string& v) { return Setting{kString, 0, 0, v}; }

    bool isNumber() const { return kind != kString; }
    double number() const {
        return (kind == kBool || kind == kInteger) ? static_cast<double>(integer) : real;
    }

    bool boolValue() const {
        if (isNumber()) return number() != 0;
        // A string is true when it starts with Y, y, T, t or a non-zero digit (after blanks, a sign
        // and leading zeros).
        const char* p = text.c_str();
        while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (*p == 'Y' || *p == 'y' || *p == 'T' || *p == 't') return true;
        if (*p == '+' || *p == '-') ++p;
        while (*p == '0') ++p;
        return *p >= '1' && *p <= '9';
    }

    int intValue() const {
        long long v;
        if (kind == kBool || kind == kInteger) {
            v = integer;
        } else if (isNumber()) {
            double d = real;
            if (!(d == d)) return 0;
            v = d >= 9.2e18 ? LLONG_MAX : d <= -9.2e18 ? LLONG_MIN : static_cast<long long>(d);
        } else {
            errno = 0;
            v = std::strtoll(text.c_str(), nullptr, 10);
        }
        if (v > INT_MAX) return INT_MAX;
        if (v < INT_MIN) return INT_MIN;
        return static_cast<int>(v);
    }

    double doubleValue() const { return isNumber() ? number() : std::strtod(text.c_str(), nullptr); }

    std::string stringValue() const {
        switch (kind) {
            case kBool:
            case kInteger:
                return std::to_string(integer);
            case kFloat: {
                // Shortest text of the float itself: 0.1f reads "0.1", not its widened double.
                char buffer[32];
                const auto end = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<float>(real)).ptr;
                return std::string(buffer, end);
            }
            case kDouble:
                return ccPlistRealText(real);
            case kString:
                return text;
        }
        return text;
    }

    ccPlistValue toPlist() const {
        ccPlistValue v;
        switch (kind) {
            case kBool:
                v.kind = ccPlistValue::kBoolean;
                v.text = integer ? "1" : "0";
                break;
            case kInteger:
                v.kind = ccPlistValue::kInteger;
                v.text = std::to_string(integer);
                break;
            case kFloat:
            case kDouble:
                v.kind = ccPlistValue::kReal;
                v.text = stringValue();
                break;
            case kString:
                v.kind = ccPlistValue::kString;
                v.text = text;
                break;
        }
        return v;
    }

    static bool fromPlist(const ccPlistValue& v, Setting& out) {
        switch (v.kind) {
            case ccPlistValue::kBoolean:
                out = ofBool(v.text == "1");
                return true;
            case ccPlistValue::kInteger:
                out = ofInteger(std::strtoll(v.text.c_str(), nullptr, 10));
                return true;
            case ccPlistValue::kReal:
                out = ofDouble(std::strtod(v.text.c_str(), nullptr));
                return true;
            case ccPlistValue::kString:
                out = ofString(v.text);
                return true;
            default:
                return false;
        }
    }
};

// The per-user store: read from its file on first use, written back on flush.
class SettingsStore {
public:
    static SettingsStore& shared() {
        if (!s_store) {
            s_store = new SettingsStore();
            static bool registered = false;
            if (!registered) {
                registered = true;
                std::atexit([] { SettingsStore::purge(); });
            }
        }
        return *s_store;
    }

    // Flushes and forgets the store.
    static void purge() {
        if (!s_store) return;
        s_store->synchronize();
        delete s_store;
        s_store = nullptr;
    }

    const Setting* find(const char* key) const {
        auto it = m_values.find(key);
        return it == m_values.end() ? nullptr : &it->second;
    }

    void set(const char* key, const Setting& value) {
        m_values[key] = value;
        m_dirty = true;
    }

    bool synchronize() {
        if (!m_dirty) return true;
        if (m_keepFile) {
            CCLog("cannot write settings %s: the unreadable file there is kept", m_path.c_str());
            return false;
        }
        const size_t slash = m_path.find_last_of('/');
        if (!ccMakeDirectories(m_path.substr(0, slash))) {
            CCLog("cannot write settings %s: cannot create its directory", m_path.c_str());
            return false;
        }
        ccPlistValue root;
        root.kind = ccPlistValue::kDictionary;
        for (const auto& entry : m_values) {
            root.keys.push_back(entry.first);
            root.values.push_back(entry.second.toPlist());
        }
        const std::string text = ccPlistWriteXML(root);
        if (!ccWriteFileAtomically(m_path, text.data(), text.size())) return false;
        m_dirty = false;
        return true;
    }

    const std::string& path() const { return m_path; }

private:
    SettingsStore() : m_path(CCUserDefault::getSettingsFilePath()) { load(); }

    // Reads what it can: an entry that does not convert costs only itself. A file that yields
    // nothing is moved aside before anything can replace it, and a save killed before its rename
    // leaves a temporary file that goes now.
    void load() {
        ccRemoveStaleTemporaryFiles(m_path);
        unsigned long long size = 0;
        std::unique_ptr<unsigned char[]> data(ccReadWholeFile(m_path.c_str(), &size));
        if (!data && !ccFileExistsAtPath(m_path.c_str())) return;  // first run
        ccPlistValue root;
        if (!data ||
            !ccPlistReadDictionaryEntries(data.get(), static_cast<size_t>(size), root, m_path.c_str())) {
            moveUnreadableFileAside();
            return;
        }
        for (size_t i = 0; i < root.values.size(); ++i) {
            Setting s;
            if (Setting::fromPlist(root.values[i], s)) {
                m_values[root.keys[i]] = s;
            } else {
                CCLog("settings %s: entry %s left out: not a single value", m_path.c_str(),
                      root.keys[i].c_str());
            }
        }
    }

    void moveUnreadableFileAside() {
        const std::string aside = ccMoveFileAside(m_path, ".unreadable");
        if (aside.empty()) {
            CCLog("settings %s are unreadable and cannot be moved aside (%s); they will not be replaced",
                  m_path.c_str(), std::strerror(errno));
            m_keepFile = true;
            return;
        }
        CCLog("settings %s are unreadable; kept as %s, starting from defaults", m_path.c_str(),
              aside.c_str());
    }

    std::string m_path;
    std::map<std::string, Setting> m_values;
    bool m_dirty = false;
    // The file there could be neither read nor moved aside: it is never replaced.
    bool m_keepFile = false;

    static SettingsStore* s_store;
};

SettingsStore* SettingsStore::s_store = nullptr;

// Legacy file ------------------------------------------------------------------------------

tinyxml2::XMLElement* ccUserDefaultFindXMLNode(const char* pKey, tinyxml2::XMLDocument** doc) {
    *doc = nullptr;
    if (!CCUserDefault::isXMLFileExist() || !pKey) return nullptr;
    const std::string& path = CCUserDefault::getXMLFilePath();
    auto* document = new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE);
    unsigned long long size = 0;
    std::unique_ptr<unsigned char[]> data(
        CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size));
    if (!data) {
        CCLog("can not read xml file");
        delete document;
        return nullptr;
    }
    document->Parse(reinterpret_cast<const char*>(data.get()), static_cast<size_t>(size));
    tinyxml2::XMLElement* root = document->RootElement();
    if (!root) {
        CCLog("read root node error");
        delete document;
        return nullptr;
    }
    tinyxml2::XMLElement* node = root->FirstChildElement();
    if (!node) {
        // Every key has moved: the file has served its purpose.
        ::unlink(path.c_str());
        delete document;
        return nullptr;
    }
    for (; node; node = node->NextSiblingElement()) {
        if (std::strcmp(node->Value(), pKey) == 0) break;
    }
    if (!node) {
        delete document;
        return nullptr;
    }
    *doc = document;
    return node;
}

void ccUserDefaultDeleteXMLNode(tinyxml2::XMLDocument* doc, tinyxml2::XMLElement* node) {
    if (doc && node) {
        doc->DeleteNode(node);
        doc->SaveFile(CCUserDefault::getXMLFilePath().c_str());
    }
    delete doc;
}

void ccUserDefaultDeleteXMLNodeForKey(const char* pKey) {
    tinyxml2::XMLDocument* doc = nullptr;
    tinyxml2::XMLElement* node = ccUserDefaultFindXMLNode(pKey, &doc);
    ccUserDefaultDeleteXMLNode(doc, node);
}

// A legacy value for the key, moved into the store: true and *text set when there was one. A
// legacy element without text is dropped from the file.
bool takeLegacyText(const char* pKey, std::string& text, tinyxml2::XMLDocument** doc,
                    tinyxml2::XMLElement** node) {
    *node = ccUserDefaultFindXMLNode(pKey, doc);
    if (!*node) return false;
    const tinyxml2::XMLNode* first = (*node)->FirstChild();
    if (!first) {
        ccUserDefaultDeleteXMLNode(*doc, *node);
        *doc = nullptr;
        *node = nullptr;
        return false;
    }
    text = first->Value() ? first->Value() : "";
    return true;
}

// Shared shape of the five getters: legacy value first (stored, flushed, removed), then the store.
template <typename T, typename FromText, typename Store, typename FromSetting>
T getValue(const char* pKey, T defaultValue, FromText fromText, Store store, FromSetting fromSetting) {
    std::string text;
    tinyxml2::XMLDocument* doc = nullptr;
    tinyxml2::XMLElement* node = nullptr;
    if (takeLegacyText(pKey, text, &doc, &node)) {
        T value = fromText(text);
        store(value);
        CCUserDefault::sharedUserDefault()->flush();
        ccUserDefaultDeleteXMLNode(doc, node);
        return value;
    }
    if (!pKey) return defaultValue;
    const Setting* setting = SettingsStore::shared().find(pKey);
    return setting ? fromSetting(*setting) : defaultValue;
}

// Shared shape of the five setters: the legacy element goes, the store takes the value.
void setValue(const char* pKey, const Setting& value) {
    if (!pKey) return;
    // The store's file holds UTF-8 text only; one key or string beyond that would make the whole
    // file unreadable at the next start, and every setting would be lost with it.
    if (!ccPlistIsValidUTF8(pKey, std::strlen(pKey))) {
        CCLog("CCUserDefault: key %s refused: not UTF-8 text", pKey);
        return;
    }
    if (value.kind == Setting::kString && (value.text.find('\0') != std::string::npos ||
                                           !ccPlistIsValidUTF8(value.text.data(), value.text.size()))) {
        CCLog("CCUserDefault: value for key %s refused: not UTF-8 text without NUL bytes", pKey);
        return;
    }
    ccUserDefaultDeleteXMLNodeForKey(pKey);
    SettingsStore::shared().set(pKey, value);
}

}  // namespace

CCUserDefault* CCUserDefault::m_spUserDefault = nullptr;
std::string CCUserDefault::m_sFilePath;
bool CCUserDefault::m_sbIsFilePathInitialized = false;

CCUserDefault::~CCUserDefault() { m_spUserDefault = nullptr; }

CCUserDefault* CCUserDefault::sharedUserDefault() {
    initXMLFilePath();
    if (!m_spUserDefault) m_spUserDefault = new CCUserDefault();
    return m_spUserDefault;
}

void CCUserDefault::purgeSharedUserDefault() {
    SettingsStore::purge();
    delete m_spUserDefault;
}

void CCUserDefault::initXMLFilePath() {
    if (m_sbIsFilePathInitialized) return;
    m_sFilePath = CCFileUtils::sharedFileUtils()->getWritablePath() + "UserDefault.xml";
    m_sbIsFilePathInitialized = true;
}

const std::string& CCUserDefault::getXMLFilePath() {
    initXMLFilePath();
    return m_sFilePath;
}

bool CCUserDefault::isXMLFileExist() {
    FILE* file = std::fopen(getXMLFilePath().c_str(), "r");
    if (!file) return false;
    std::fclose(file);
    return true;
}

std::string CCUserDefault::getSettingsFilePath() {
    return ccXdgDirectory("XDG_CONFIG_HOME", "/.config") + "/" + CCFileUtilsLinux::getApplicationName() +
           "/" + kSettingsFileName;
}

bool CCUserDefault::getBoolForKey(const char* pKey) { return getBoolForKey(pKey, false); }

bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue) {
    return getValue<bool>(
        pKey, defaultValue, [](const std::string& t) { return t == "true"; },
        [&](bool v) { setBoolForKey(pKey, v); }, [](const Setting& s) { return s.boolValue(); });
}

int CCUserDefault::getIntegerForKey(const char* pKey) { return getIntegerForKey(pKey, 0); }

int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue) {
    return getValue<int>(
        pKey, defaultValue, [](const std::string& t) { return std::atoi(t.c_str()); },
        [&](int v) { setIntegerForKey(pKey, v); }, [](const Setting& s) { return s.intValue(); });
}

float CCUserDefault::getFloatForKey(const char* pKey) { return getFloatForKey(pKey, 0.0f); }

float CCUserDefault::getFloatForKey(const char* pKey, float defaultValue) {
    return getValue<float>(
        pKey, defaultValue, [](const std::string& t) { return static_cast<float>(std::atof(t.c_str())); },
        [&](float v) { setFloatForKey(pKey, v); },
        [](const Setting& s) { return static_cast<float>(s.doubleValue()); });
}

double CCUserDefault::getDoubleForKey(const char* pKey) { return getDoubleForKey(pKey, 0.0); }

double CCUserDefault::getDoubleForKey(const char* pKey, double defaultValue) {
    return getValue<double>(
        pKey, defaultValue, [](const std::string& t) { return std::atof(t.c_str()); },
        [&](double v) { setDoubleForKey(pKey, v); }, [](const Setting& s) { return s.doubleValue(); });
}

std::string CCUserDefault::getStringForKey(const char* pKey) { return getStringForKey(pKey, ""); }

std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue) {
    return getValue<std::string>(
        pKey, defaultValue, [](const std::string& t) { return t; },
        [&](const std::string& v) { setStringForKey(pKey, v); },
        [](const Setting& s) { return s.stringValue(); });
}

void CCUserDefault::setBoolForKey(const char* pKey, bool value) { setValue(pKey, Setting::ofBool(value)); }

void CCUserDefault::setIntegerForKey(const char* pKey, int value) {
    setValue(pKey, Setting::ofInteger(value));
}

void CCUserDefault::setFloatForKey(const char* pKey, float value) { setValue(pKey, Setting::ofFloat(value)); }

void CCUserDefault::setDoubleForKey(const char* pKey, double value) {
    setValue(pKey, Setting::ofDouble(value));
}

void CCUserDefault::setStringForKey(const char* pKey, const std::string& value) {
    setValue(pKey, Setting::ofString(value));
}

bool CCUserDefault::flush() { return SettingsStore::shared().synchronize(); }

}  // namespace tarra
