#include "platform/CCUserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/CCUserDefaultLegacyFile.h"
#include "platform/ccPlist.h"
#include "platform/ccSettingsFile.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/ccPlatformPaths.h"

namespace tarra {

namespace {

constexpr const char* kSettingsFileName = "settings.plist";

// One stored value with the conversions of a number or a string object.
struct Setting {
    enum Kind { kBool, kInteger, kDouble, kString };
    Kind kind = kString;
    long long integer = 0;  // bool and int
    double real = 0;        // float and double
    std::string text;

    static Setting ofBool(bool v) { return Setting{kBool, v ? 1 : 0, 0, {}}; }
    static Setting ofInteger(long long v) { return Setting{kInteger, v, 0, {}}; }
    // A float is held as the double its saved text reads back as, so that every getter answers
    // the same before and after a restart.
    static Setting ofFloat(float v) { return ofDouble(std::strtod(floatText(v).c_str(), nullptr)); }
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
            case kDouble:
                return ccPlistRealText(real);
            case kString:
                return text;
        }
        return text;
    }

    // The float's shortest text ("0.1", not its widened double's), unless narrowing the double
    // that text reads as gives another float (7.038531e-26f does): then the widened double's.
    static std::string floatText(float v) {
        char buffer[64];
        char* end = std::to_chars(buffer, buffer + sizeof(buffer), v).ptr;
        if (!std::isnan(v) && static_cast<float>(std::strtod(std::string(buffer, end).c_str(), nullptr)) != v)
            end = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(v)).ptr;
        return std::string(buffer, end);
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

using Settings = std::map<std::string, Setting>;

// The store's file holding values.
std::string fileText(const Settings& values) {
    ccPlistValue root;
    root.kind = ccPlistValue::kDictionary;
    for (const auto& entry : values) {
        root.keys.push_back(entry.first);
        root.values.push_back(entry.second.toPlist());
    }
    return ccPlistWriteXML(root);
}

// The bytes one entry takes in the store's file.
size_t entryBytes(const std::string& key, const Setting& value) {
    return ccPlistXMLEntrySize(key, value.toPlist());
}

// What the store's file holds besides its entries. With entryBytes, it counts the size of the file
// a store would write, without writing it: a setter refuses a value that would make the file
// larger than its next start reads.
size_t frameBytes() {
    static const size_t bytes = [] {
        const Setting one = Setting::ofBool(true);
        return fileText({{"a", one}}).size() - entryBytes("a", one);
    }();
    return bytes;
}

// Why the store does not take a value.
struct Refusal {
    enum Kind { kNone, kKeyNotText, kValueNotText, kTooLarge };
    Kind kind = kNone;
    size_t fileBytes = 0;  // kTooLarge: the size the store's file would have

    explicit operator bool() const { return kind != kNone; }
    // What is wrong, the same for every value refused so.
    std::string why() const {
        switch (kind) {
            case kKeyNotText:
                return "the key is not UTF-8 text";
            case kValueNotText:
                return "not UTF-8 text without NUL bytes";
            case kTooLarge:
                return "the settings file would pass " + ccSettingsLimitText();
            case kNone:
                break;
        }
        return std::string();
    }
    std::string text() const {
        return kind == kTooLarge ? "the settings file would be " + ccSettingsSizeText(fileBytes) : why();
    }
};

// Why the store's file cannot hold key = value as it is.
Refusal::Kind unfitness(const std::string& key, const Setting& value) {
    // The store's file holds UTF-8 text only; one key or string beyond that would make the whole
    // file unreadable at the next start, and every setting would be lost with it.
    if (!ccPlistIsValidUTF8(key.data(), key.size())) return Refusal::kKeyNotText;
    if (value.kind == Setting::kString && (value.text.find('\0') != std::string::npos ||
                                           !ccPlistIsValidUTF8(value.text.data(), value.text.size())))
        return Refusal::kValueNotText;
    return Refusal::kNone;
}

// Legacy keys the store did not take, which stay in their file: said in one line, with how many
// and why, and the first few named.
class KeysLeftBehind {
public:
    void add(const std::string& key, const Refusal& refusal) {
        Kind& kind = m_kinds[refusal.why()];
        if (++kind.count <= kNamed) kind.keys += (kind.count > 1 ? ", " : "") + key;
        ++m_count;
    }
    void log() const {
        if (m_count == 0) return;
        std::string reasons;
        for (const auto& [why, kind] : m_kinds) {
            reasons += (reasons.empty() ? "" : "; ") + why + ": " + kind.keys;
            if (kind.count > kNamed) reasons += " and " + std::to_string(kind.count - kNamed) + " more";
        }
        CCLog(
            "legacy settings %s: %zu keys stay there, and are read from there, as the store cannot take them "
            "(%s)",
            CCUserDefault::getXMLFilePath().c_str(), m_count, reasons.c_str());
    }

private:
    static constexpr size_t kNamed = 3;
    struct Kind {
        size_t count = 0;
        std::string keys;
    };
    size_t m_count = 0;
    std::map<std::string, Kind> m_kinds;
};

// The per-user store: read from its file on first use, written back on flush. Behind it, the
// legacy file, whose keys move into the store.
class SettingsStore {
public:
    static SettingsStore& shared() {
        if (!s_store) {
            s_store = new SettingsStore();
            static bool registered = false;
            if (!registered) {
                registered = true;
                // Runs once the main thread's thread-local objects, and every static first made
                // after this point, are destroyed: nothing the save reaches may keep one.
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

    // Takes key = value; otherwise, why not (the store stays as it was, and every other setting is
    // still saved).
    Refusal set(const std::string& key, const Setting& value) {
        if (const Refusal::Kind unfit = unfitness(key, value)) return {unfit};
        const auto old = m_values.find(key);
        const size_t bytes =
            m_fileBytes - (old == m_values.end() ? 0 : entryBytes(key, old->second)) + entryBytes(key, value);
        if (bytes > CCUserDefault::kMaxSettingsFileSize) return {Refusal::kTooLarge, bytes};
        // Set while the legacy file cannot be read, a key the store does not hold may be set from
        // a default that stands in for its legacy value: that value takes its place once read.
        if (m_legacyState == CCUserDefaultLegacyFile::kUnreadable && old == m_values.end())
            m_setUnseen.insert(key);
        m_values[key] = value;
        m_fileBytes = bytes;
        m_dirty = true;
        // The legacy copy goes once the store's file holds the key.
        if (!m_setUnseen.count(key)) m_legacy.markRetired(key);
        return {};
    }

    // A setter's value: refused, it is not saved, and flush answers false until the key is set
    // again with a value the store takes.
    Refusal setByCaller(const std::string& key, const Setting& value) {
        const Refusal refused = set(key, value);
        if (refused) {
            m_refused.insert(key);
        } else {
            m_refused.erase(key);
        }
        return refused;
    }

    // The getters' look at the legacy file: what it holds now moves in, and keys that moved are
    // saved at once.
    void lookAtLegacyFile() {
        takeLegacyKeys();
        if (m_legacyKeysUnsaved) synchronize();
    }

    // A legacy value left in its file: what the store would not take.
    bool findLegacy(const char* key, std::string& text) const { return m_legacy.find(key, text); }

    // Saves the store, unless the legacy file cannot be read now, and then removes from the legacy
    // file the keys the store's file holds. True when what was set is saved.
    bool synchronize() {
        takeLegacyKeys();
        m_legacyKeysUnsaved = false;
        // Why not was logged when the legacy file was found so.
        if (m_legacyState == CCUserDefaultLegacyFile::kUnreadable) return !m_dirty && m_refused.empty();
        if (m_dirty && !write()) return false;
        m_legacy.retireMarked();
        return m_refused.empty();
    }

private:
    // What the legacy file holds is known from the start: a value set before any get is set with
    // it seen, or while it cannot be read.
    SettingsStore()
        : m_path(CCUserDefault::getSettingsFilePath()), m_legacy(CCUserDefault::getXMLFilePath(), m_path) {
        load();
        takeLegacyKeys();
    }

    // Brings the legacy file's keys into the store: all of a version of the file at once, when it
    // is read, saved in one save and removed from it in one rewrite.
    void takeLegacyKeys() {
        std::vector<CCUserDefaultLegacyFile::Entry> fresh;
        m_legacyState = m_legacy.refresh(&fresh);
        if (m_legacyState == CCUserDefaultLegacyFile::kUnreadable) return;
        KeysLeftBehind left;
        for (const CCUserDefaultLegacyFile::Entry& entry : fresh)
            m_legacyKeysUnsaved |= takeLegacyEntry(entry, left);
        left.log();
        m_setUnseen.clear();
    }

    // One entry of the legacy file as read; true when its value moved into the store. The store's
    // value is never older, unless it was set without the legacy value seen.
    bool takeLegacyEntry(const CCUserDefaultLegacyFile::Entry& entry, KeysLeftBehind& left) {
        const bool unseen = m_setUnseen.count(entry.key) > 0;
        if (!entry.hasText || (!unseen && m_values.count(entry.key))) {
            // An element without text holds nothing to lose.
            m_legacy.markRetired(entry.key);
            return false;
        }
        if (unseen) {
            CCLog(
                "settings: the value of %s set while the legacy settings could not be read gives way to "
                "their value",
                entry.key.c_str());
            forget(entry.key);
            m_setUnseen.erase(entry.key);
        }
        const Refusal refused = set(entry.key, Setting::ofString(entry.text));
        if (!refused) return true;
        // It stays in the legacy file, and is read from there; said once a run.
        if (m_refusedLegacyKeys.insert(entry.key).second) left.add(entry.key, refused);
        return false;
    }

    void forget(const std::string& key) {
        const auto old = m_values.find(key);
        if (old == m_values.end()) return;
        m_fileBytes -= entryBytes(key, old->second);
        m_values.erase(old);
        m_dirty = true;
    }

    bool write() {
        // Why not was logged when the file was found.
        if (m_fileLeftAlone) return false;
        const std::string text = fileText(m_values);
        // Not reached while the setters keep count; a file the next start would refuse is never
        // written.
        if (text.size() > CCUserDefault::kMaxSettingsFileSize) {
            CCLog("cannot write settings %s: it would be %s", m_path.c_str(),
                  ccSettingsSizeText(text.size()).c_str());
            return false;
        }
        if (!ccMakeDirectories(ccDirectoryOf(m_path))) {
            CCLog("cannot write settings %s: cannot create its directory (%s)", m_path.c_str(),
                  std::strerror(errno));
            return false;
        }
        if (m_partlyRead && !copyPartlyReadFile()) return false;
        if (!ccWriteFileAtomically(m_path, text.data(), text.size())) return false;
        m_dirty = false;
        return true;
    }

    // Before the first save replaces a file that was not read whole, a copy of the file as it was
    // stays beside it.
    bool copyPartlyReadFile() {
        const ccSettingsFile file = ccSettingsFile::look(m_path);
        const ccFileTarget& target = file.target();
        const bool copyable = target.kind == ccFileTarget::kRegular && file.mayBeReplaced();
        const std::string copy = copyable ? ccCopyFileAside(target.path, ".partly-read") : std::string();
        if (copy.empty() && target.kind != ccFileTarget::kMissing) {
            CCLog("cannot write settings %s: it was not read whole and it cannot be copied aside (%s)",
                  m_path.c_str(), copyable ? std::strerror(errno) : target.problem().c_str());
            return false;
        }
        if (!copy.empty())
            CCLog("settings %s were not read whole; the file as it was is copied to %s", m_path.c_str(),
                  copy.c_str());
        m_partlyRead = false;
        return true;
    }

    // Reads what it can: an entry that does not convert costs only itself, and a file not read
    // whole is copied before it is replaced. What is at the path decides the rest (ccSettingsFile).
    // A save killed before its rename leaves a temporary file that goes now.
    void load() {
        using Use = ccSettingsFile::StoreUse;
        ccRemoveStaleTemporaryFiles(m_path);
        ccSettingsFile file = ccSettingsFile::look(m_path);
        file.read([this](const std::string& bytes) { return readEntries(bytes); });
        const ccSettingsFile::Verdict<Use> verdict = file.forStore();
        switch (verdict.use) {
            case Use::kNone:
            case Use::kRead:
                break;
            case Use::kReadOnly:
            case Use::kLeaveAlone:
                leaveFileAlone(verdict.reason);
                break;
            case Use::kForeign:
                leaveForeignFile(verdict.reason);
                break;
            case Use::kMoveAside:
                moveAside(file, verdict.reason);
                break;
        }
    }

    // Takes the entries of the file's bytes; why they are no settings, or "".
    std::string readEntries(const std::string& contents) {
        ccPlistValue root;
        size_t leftOut = 0;
        if (contents.empty()) return "empty";
        if (!ccPlistReadDictionaryEntries(reinterpret_cast<const unsigned char*>(contents.data()),
                                          contents.size(), root, m_path.c_str(), &leftOut))
            return "no setting could be read";
        size_t bytes = frameBytes();
        for (size_t i = 0; i < root.values.size(); ++i) {
            Setting s;
            const std::string& key = root.keys[i];
            if (const char* reason = Setting::fromPlist(key, root.values[i], s)) {
                CCLog("settings %s: entry %s left out: %s", m_path.c_str(), key.c_str(), reason);
                ++leftOut;
                continue;
            }
            const auto [at, added] = m_values.emplace(key, s);
            if (!added) {
                CCLog("settings %s: entry %s appears again; the later value is kept", m_path.c_str(),
                      key.c_str());
                bytes -= entryBytes(key, at->second);
                at->second = s;
                ++leftOut;
            }
            bytes += entryBytes(key, s);
        }
        // A file smaller than the limit may hold more as the store writes it (a binary file, or
        // text that the writer escapes): such a store could never be saved.
        if (bytes > CCUserDefault::kMaxSettingsFileSize) {
            m_values.clear();
            return "as they are saved, its settings take " + ccSettingsSizeText(bytes);
        }
        m_fileBytes = bytes;
        if (leftOut > 0) {
            m_partlyRead = true;
            CCLog(
                "settings %s were not read whole (%zu left out); the file will be copied aside "
                "before it is first replaced",
                m_path.c_str(), leftOut);
        }
        return std::string();
    }

    // The file stays as it is, and nothing is saved in this run; said once.
    void leaveFileAlone(const std::string& reason) {
        if (m_fileLeftAlone) return;
        CCLog(
            "settings %s cannot be used (%s); they are left as they are, and this run's settings will not "
            "be saved",
            m_path.c_str(), reason.c_str());
        m_fileLeftAlone = true;
    }

    // What is at the store's path holds none of its settings and stays there: nothing is saved in
    // this run, and a legacy path that leads there is read as any other.
    void leaveForeignFile(const std::string& reason) {
        leaveFileAlone(reason);
        m_legacy.storeHasNoFile();
    }

    // The store's own file holds no settings: it goes aside, unless it is no longer the file that
    // was read.
    void moveAside(const ccSettingsFile& file, const std::string& why) {
        if (!file.isUnchanged()) {
            leaveFileAlone("it changed while it was read");
            return;
        }
        const std::string aside = ccMoveFileAside(m_path, ".unreadable");
        if (aside.empty()) {
            leaveForeignFile("unreadable (" + why +
                             "), and it cannot be moved aside: " + std::strerror(errno));
            return;
        }
        CCLog("settings %s are unreadable (%s); moved aside to %s, starting from defaults", m_path.c_str(),
              why.c_str(), aside.c_str());
    }

    std::string m_path;
    CCUserDefaultLegacyFile m_legacy;
    CCUserDefaultLegacyFile::State m_legacyState = CCUserDefaultLegacyFile::kAbsent;
    Settings m_values;
    // The size of the store's file for m_values (for none, the frame of one with entries).
    size_t m_fileBytes = frameBytes();
    bool m_dirty = false;
    // The file there is left as it is: it is never replaced in this run.
    bool m_fileLeftAlone = false;
    // The load left something out: the file is copied before the first save replaces it.
    bool m_partlyRead = false;
    // Keys moved from the legacy file since the last save.
    bool m_legacyKeysUnsaved = false;
    // Keys the store did not hold, set while the legacy file could not be read.
    std::set<std::string> m_setUnseen;
    // Legacy keys whose refusal was logged.
    std::set<std::string> m_refusedLegacyKeys;
    // Keys whose last set was refused: what was set is not saved.
    std::set<std::string> m_refused;

    static SettingsStore* s_store;
};

SettingsStore* SettingsStore::s_store = nullptr;

// Shared shape of the five getters. The legacy file's keys move into the store as their text when
// it is read; a value the store could not take is read from the legacy file. Either way a value
// reads as the store reads it, at its first read as at every later one.
template <typename T, typename FromSetting>
T getValue(const char* pKey, T defaultValue, FromSetting fromSetting) {
    if (!pKey) return defaultValue;
    SettingsStore& settings = SettingsStore::shared();
    settings.lookAtLegacyFile();
    if (const Setting* setting = settings.find(pKey)) return fromSetting(*setting);
    std::string text;
    if (settings.findLegacy(pKey, text)) return fromSetting(Setting::ofString(text));
    return defaultValue;
}

// Shared shape of the five setters.
void setValue(const char* pKey, const Setting& value) {
    if (!pKey) return;
    const Refusal refused = SettingsStore::shared().setByCaller(pKey, value);
    if (refused) CCLog("CCUserDefault: value for key %s refused: %s", pKey, refused.text().c_str());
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
    // Non-blocking, so that a FIFO in its place cannot hang the program; only a regular file counts.
    const int fd = ::open(getXMLFilePath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

std::string CCUserDefault::getSettingsFilePath() {
    return ccXdgDirectory("XDG_CONFIG_HOME", "/.config") + "/" + CCFileUtilsLinux::getApplicationName() +
           "/" + kSettingsFileName;
}

bool CCUserDefault::getBoolForKey(const char* pKey) { return getBoolForKey(pKey, false); }

bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue) {
    return getValue<bool>(pKey, defaultValue, [](const Setting& s) { return s.boolValue(); });
}

int CCUserDefault::getIntegerForKey(const char* pKey) { return getIntegerForKey(pKey, 0); }

int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue) {
    return getValue<int>(pKey, defaultValue, [](const Setting& s) { return s.intValue(); });
}

float CCUserDefault::getFloatForKey(const char* pKey) { return getFloatForKey(pKey, 0.0f); }

float CCUserDefault::getFloatForKey(const char* pKey, float defaultValue) {
    return getValue<float>(pKey, defaultValue,
                           [](const Setting& s) { return static_cast<float>(s.doubleValue()); });
}

double CCUserDefault::getDoubleForKey(const char* pKey) { return getDoubleForKey(pKey, 0.0); }

double CCUserDefault::getDoubleForKey(const char* pKey, double defaultValue) {
    return getValue<double>(pKey, defaultValue, [](const Setting& s) { return s.doubleValue(); });
}

std::string CCUserDefault::getStringForKey(const char* pKey) { return getStringForKey(pKey, ""); }

std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue) {
    return getValue<std::string>(pKey, defaultValue, [](const Setting& s) { return s.stringValue(); });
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
