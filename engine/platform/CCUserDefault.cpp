#include "platform/CCUserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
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
#include <set>
#include <utility>
#include <vector>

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

    // Converts an entry of the store's file; the reason when the store cannot hold it as it is,
    // so that a save would change or lose it.
    static const char* fromPlist(const std::string& key, const ccPlistValue& v, Setting& out) {
        // The file's XML cannot hold a NUL byte: such an entry would make the next start lose it.
        if (key.find('\0') != std::string::npos) return "NUL byte in the key";
        switch (v.kind) {
            case ccPlistValue::kBoolean:
                out = ofBool(v.text == "1");
                return nullptr;
            case ccPlistValue::kInteger: {
                errno = 0;
                char* end = nullptr;
                const long long value = std::strtoll(v.text.c_str(), &end, 10);
                if (errno || *end) return "integer beyond the 64-bit range";
                out = ofInteger(value);
                return nullptr;
            }
            case ccPlistValue::kReal:
                out = ofDouble(std::strtod(v.text.c_str(), nullptr));
                return nullptr;
            case ccPlistValue::kString:
                if (v.text.find('\0') != std::string::npos) return "NUL byte in the string";
                out = ofString(v.text);
                return nullptr;
            default:
                return "not a single value";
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
        if (m_dirty && !write()) return false;
        retireLegacyKeys();
        return true;
    }

    // The legacy file's copy of key is dropped once the store's file holds the key.
    void retireLegacyKey(const char* key) {
        m_retiring.insert(key);
        if (!m_dirty) retireLegacyKeys();
    }

    const std::string& path() const { return m_path; }

private:
    SettingsStore() : m_path(CCUserDefault::getSettingsFilePath()) { load(); }

    // The file the store's path leads to: a symbolic link's target is read, kept and replaced
    // in its own directory, and the link stays.
    std::string target() const {
        const std::string resolved = ccResolveSymlinks(m_path);
        return resolved.empty() ? m_path : resolved;
    }

    bool write() {
        if (m_keepFile) {
            CCLog("cannot write settings %s: the unreadable file there is kept", m_path.c_str());
            return false;
        }
        if (!ccMakeDirectories(ccDirectoryOf(m_path))) {
            CCLog("cannot write settings %s: cannot create its directory (%s)", m_path.c_str(),
                  std::strerror(errno));
            return false;
        }
        if (m_partlyRead && !keepPartlyReadFile()) return false;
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

    // Before the first save replaces a file that was not read whole, the file as it was stays
    // beside it.
    bool keepPartlyReadFile() {
        const std::string original = target();
        const std::string copy = ccKeepCopyOfFile(original, ".partly-read");
        if (copy.empty() && errno != ENOENT) {
            CCLog("cannot write settings %s: it was not read whole and no copy of it can be kept (%s)",
                  m_path.c_str(), std::strerror(errno));
            return false;
        }
        if (!copy.empty())
            CCLog("settings %s were not read whole; the file as it was is kept as %s", m_path.c_str(),
                  copy.c_str());
        m_partlyRead = false;
        return true;
    }

    void retireLegacyKeys();

    // Reads what it can: an entry that does not convert costs only itself, and a file not read
    // whole is kept before it is replaced. A file that yields nothing is moved aside before
    // anything can replace it, and a save killed before its rename leaves a temporary file that
    // goes now.
    void load() {
        ccRemoveStaleTemporaryFiles(m_path);
        unsigned long long size = 0;
        errno = 0;
        std::unique_ptr<unsigned char[]> data(ccReadWholeFile(m_path.c_str(), &size));
        const int error = errno;
        struct stat info;
        if (!data && ::lstat(m_path.c_str(), &info) != 0) return;                     // first run
        if (!data && error == ENOENT && !ccFileExistsAtPath(m_path.c_str())) return;  // a link to nothing yet
        ccPlistValue root;
        size_t leftOut = 0;
        if (!data) {
            moveUnreadableFileAside(unreadableReason(error));
            return;
        }
        if (!ccPlistReadDictionaryEntries(data.get(), static_cast<size_t>(size), root, m_path.c_str(),
                                          &leftOut)) {
            moveUnreadableFileAside("no setting could be read");
            return;
        }
        for (size_t i = 0; i < root.values.size(); ++i) {
            Setting s;
            const std::string& key = root.keys[i];
            if (const char* reason = Setting::fromPlist(key, root.values[i], s)) {
                CCLog("settings %s: entry %s left out: %s", m_path.c_str(), key.c_str(), reason);
                ++leftOut;
            } else if (!m_values.emplace(key, s).second) {
                CCLog("settings %s: entry %s appears again; the later value is kept", m_path.c_str(),
                      key.c_str());
                m_values[key] = s;
                ++leftOut;
            }
        }
        if (leftOut > 0) {
            m_partlyRead = true;
            CCLog(
                "settings %s were not read whole (%zu left out); the file will be kept as it is "
                "before it is first replaced",
                m_path.c_str(), leftOut);
        }
    }

    std::string unreadableReason(int error) const {
        struct stat info;
        if (::stat(m_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return "not a regular file";
        return std::strerror(error ? error : EIO);
    }

    void moveUnreadableFileAside(const std::string& reason) {
        const std::string aside = ccMoveFileAside(target(), ".unreadable");
        if (aside.empty()) {
            CCLog(
                "settings %s are unreadable (%s) and cannot be moved aside (%s); they will not be "
                "replaced",
                m_path.c_str(), reason.c_str(), std::strerror(errno));
            m_keepFile = true;
            return;
        }
        CCLog("settings %s are unreadable (%s); kept as %s, starting from defaults", m_path.c_str(),
              reason.c_str(), aside.c_str());
    }

    std::string m_path;
    std::map<std::string, Setting> m_values;
    bool m_dirty = false;
    // The file there could be neither read nor moved aside: it is never replaced.
    bool m_keepFile = false;
    // The load left something out: the file is kept before the first save replaces it.
    bool m_partlyRead = false;
    // Keys whose legacy copies go once the store's file holds them.
    std::set<std::string> m_retiring;

    static SettingsStore* s_store;
};

SettingsStore* SettingsStore::s_store = nullptr;

// Legacy file ------------------------------------------------------------------------------

// A legacy file that cannot be used is neither read again nor reported again in this run (until
// the next purge) on every get and set. Whether there is one is asked each time: one open.
bool gLegacyUnusable = false;

void reportLegacyProblem(const std::string& reason) {
    gLegacyUnusable = true;
    CCLog("legacy settings %s ignored: %s", CCUserDefault::getXMLFilePath().c_str(), reason.c_str());
}

// The legacy document, or null when there is none or it cannot be read.
std::unique_ptr<tinyxml2::XMLDocument> loadLegacyDocument() {
    if (gLegacyUnusable || !CCUserDefault::isXMLFileExist()) return nullptr;
    const std::string& path = CCUserDefault::getXMLFilePath();
    unsigned long long size = 0;
    errno = 0;
    std::unique_ptr<unsigned char[]> data(ccReadWholeFile(path.c_str(), &size));
    if (!data) {
        reportLegacyProblem(std::string("can not read xml file: ") + std::strerror(errno ? errno : EIO));
        return nullptr;
    }
    auto document = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document->Parse(reinterpret_cast<const char*>(data.get()), static_cast<size_t>(size)) !=
        tinyxml2::XML_SUCCESS) {
        reportLegacyProblem(std::string("read root node error: ") + document->ErrorName() + " at line " +
                            std::to_string(document->ErrorLineNum()));
        return nullptr;
    }
    if (!document->RootElement()) {
        reportLegacyProblem("read root node error: no root element");
        return nullptr;
    }
    return document;
}

// The keys and texts of the root's elements, in order.
std::vector<std::pair<std::string, std::string>> legacyEntries(const tinyxml2::XMLDocument& document) {
    std::vector<std::pair<std::string, std::string>> entries;
    const tinyxml2::XMLElement* root = document.RootElement();
    for (const tinyxml2::XMLElement* node = root ? root->FirstChildElement() : nullptr; node;
         node = node->NextSiblingElement()) {
        const tinyxml2::XMLNode* text = node->FirstChild();
        entries.emplace_back(node->Value(), text && text->Value() ? text->Value() : "");
    }
    return entries;
}

// Replaces the legacy file with the document, atomically like the store's own file. The parser
// accepts some damage that its printer writes back as a file it refuses: such a rewrite would lose
// the keys still there, so the file is then left as it is.
void saveLegacyDocument(tinyxml2::XMLDocument& document) {
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    const size_t length = static_cast<size_t>(printer.CStrSize() - 1);
    tinyxml2::XMLDocument check(true, tinyxml2::PRESERVE_WHITESPACE);
    if (check.Parse(printer.CStr(), length) != tinyxml2::XML_SUCCESS ||
        legacyEntries(check) != legacyEntries(document)) {
        CCLog("legacy settings %s left as they are: rewritten, they would not read back",
              CCUserDefault::getXMLFilePath().c_str());
        return;
    }
    ccWriteFileAtomically(CCUserDefault::getXMLFilePath(), printer.CStr(), length);
}

tinyxml2::XMLElement* ccUserDefaultFindXMLNode(const char* pKey, tinyxml2::XMLDocument** doc) {
    *doc = nullptr;
    if (!pKey) return nullptr;
    std::unique_ptr<tinyxml2::XMLDocument> document = loadLegacyDocument();
    if (!document) return nullptr;
    tinyxml2::XMLElement* node = document->RootElement()->FirstChildElement();
    if (!node) {
        // Every key has moved: the file has served its purpose.
        ::unlink(CCUserDefault::getXMLFilePath().c_str());
        return nullptr;
    }
    for (; node; node = node->NextSiblingElement()) {
        if (std::strcmp(node->Value(), pKey) == 0) break;
    }
    if (node) *doc = document.release();
    return node;
}

void ccUserDefaultDeleteXMLNode(tinyxml2::XMLDocument* doc, tinyxml2::XMLElement* node) {
    if (doc && node) {
        doc->DeleteNode(node);
        saveLegacyDocument(*doc);
    }
    delete doc;
}

// Removes every element of the legacy file named by one of keys, in one rewrite.
void ccUserDefaultDeleteXMLNodesForKeys(const std::set<std::string>& keys) {
    std::unique_ptr<tinyxml2::XMLDocument> document = loadLegacyDocument();
    if (!document) return;
    tinyxml2::XMLElement* root = document->RootElement();
    bool changed = false;
    for (tinyxml2::XMLElement* node = root->FirstChildElement(); node;) {
        tinyxml2::XMLElement* next = node->NextSiblingElement();
        if (keys.count(node->Value())) {
            root->DeleteChild(node);
            changed = true;
        }
        node = next;
    }
    if (changed) saveLegacyDocument(*document);
}

// Shared shape of the five getters. A key the store holds answers from the store, and its legacy
// copy is dropped: the store's value is never older. A key only the legacy file holds is moved
// into the store, and leaves the legacy file once the store has saved it.
template <typename T, typename FromText, typename Store, typename FromSetting>
T getValue(const char* pKey, T defaultValue, FromText fromText, Store store, FromSetting fromSetting) {
    if (!pKey) return defaultValue;
    SettingsStore& settings = SettingsStore::shared();
    tinyxml2::XMLDocument* doc = nullptr;
    tinyxml2::XMLElement* node = ccUserDefaultFindXMLNode(pKey, &doc);
    if (node && settings.find(pKey)) {
        delete doc;
        settings.retireLegacyKey(pKey);
    } else if (node && !node->FirstChild()) {
        // An element without text holds nothing to lose.
        ccUserDefaultDeleteXMLNode(doc, node);
    } else if (node) {
        const T value = fromText(node->FirstChild()->Value() ? node->FirstChild()->Value() : "");
        delete doc;
        store(value);
        CCUserDefault::sharedUserDefault()->flush();
        return value;
    }
    const Setting* setting = settings.find(pKey);
    return setting ? fromSetting(*setting) : defaultValue;
}

// Shared shape of the five setters: the store takes the value, and the key's legacy copy goes
// once the store has saved it.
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
    SettingsStore::shared().set(pKey, value);
    SettingsStore::shared().retireLegacyKey(pKey);
}

void SettingsStore::retireLegacyKeys() {
    if (m_retiring.empty()) return;
    ccUserDefaultDeleteXMLNodesForKeys(m_retiring);
    m_retiring.clear();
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
    gLegacyUnusable = false;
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
    // Non-blocking, so that a FIFO in its place cannot hang the program; only a regular file counts.
    const int fd = ::open(getXMLFilePath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) reportLegacyProblem(std::strerror(errno));
        return false;
    }
    struct stat info;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!regular) reportLegacyProblem("not a regular file");
    return regular;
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
