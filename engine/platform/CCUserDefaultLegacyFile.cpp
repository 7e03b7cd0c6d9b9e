#include "platform/CCUserDefaultLegacyFile.h"

#include <tinyxml2.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CCCommon.h"
#include "platform/CCUserDefault.h"
#include "platform/ccPlist.h"
#include "platform/linux/ccPlatformPaths.h"

namespace tarra {

namespace {

constexpr const char* kStoreFormat = "a property list, as the store's own file is, not legacy settings";

std::unique_ptr<tinyxml2::XMLDocument> newDocument() {
    return std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
}

// The keys and texts of the root's elements, in order.
std::vector<std::pair<std::string, std::string>> entriesOf(const tinyxml2::XMLDocument& document) {
    std::vector<std::pair<std::string, std::string>> entries;
    const tinyxml2::XMLElement* root = document.RootElement();
    for (const tinyxml2::XMLElement* node = root ? root->FirstChildElement() : nullptr; node;
         node = node->NextSiblingElement()) {
        const tinyxml2::XMLNode* text = node->FirstChild();
        entries.emplace_back(node->Value(), text && text->Value() ? text->Value() : "");
    }
    return entries;
}

// Whether the document is a dictionary as the store reads its own file: a property list's, or one
// at the root that begins with a key (as a legacy root named dict does not).
bool isStoreDictionary(const tinyxml2::XMLDocument& document) {
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root) return false;
    if (std::strcmp(root->Value(), "dict") == 0) {
        const tinyxml2::XMLElement* first = root->FirstChild() ? root->FirstChild()->ToElement() : nullptr;
        return first && std::strcmp(first->Value(), "key") == 0;
    }
    const tinyxml2::XMLElement* first = root->FirstChildElement();
    return std::strcmp(root->Value(), "plist") == 0 && first && std::strcmp(first->Value(), "dict") == 0 &&
           (!first->FirstChild() || first->FirstChild()->ToElement());
}

// Finds where the root's child elements of a document that is not well-formed begin and end,
// without judging them: each is then parsed on its own.
class ElementCutter {
public:
    explicit ElementCutter(std::string_view text) : m_text(text) {}

    // Past the declaration, comments and document type to the root's start tag; false when there
    // is none. selfClosed tells a root without children.
    bool root(std::string& name, bool& selfClosed) {
        for (;;) {
            m_pos = m_text.find('<', m_pos);
            if (m_pos == std::string_view::npos) return false;
            if (!startsName(m_pos + 1)) {
                if (!skipMarkup()) return false;
                continue;
            }
            const size_t close = tagEnd(m_pos);
            if (close == std::string_view::npos) return false;
            const size_t nameEnd = m_text.find_first_of(" \t\r\n/>", m_pos + 1);
            name = std::string(m_text.substr(m_pos + 1, nameEnd - m_pos - 1));
            selfClosed = m_text[close - 1] == '/';
            m_pos = close + 1;
            return true;
        }
    }

    // The next child element of the root as [begin, end); false at the root's end tag or when the
    // text ends first.
    bool next(size_t& begin, size_t& end) {
        int depth = 0;
        for (;;) {
            m_pos = m_text.find('<', m_pos);
            if (m_pos == std::string_view::npos) return false;
            if (m_text.compare(m_pos, 2, "</") != 0 && !startsName(m_pos + 1)) {
                if (!skipMarkup()) return false;
                continue;
            }
            const bool closing = m_text[m_pos + 1] == '/';
            if (closing && depth == 0) return false;  // the root's end
            const size_t close = tagEnd(m_pos);
            if (close == std::string_view::npos) return false;
            if (depth == 0) begin = m_pos;
            const bool selfClosed = !closing && m_text[close - 1] == '/';
            depth += closing ? -1 : (selfClosed ? 0 : 1);
            m_pos = close + 1;
            if (depth == 0) {
                end = m_pos;
                return true;
            }
        }
    }

private:
    bool startsName(size_t at) const {
        if (at >= m_text.size()) return false;
        const unsigned char c = static_cast<unsigned char>(m_text[at]);
        return c >= 0x80 || std::isalpha(c) || c == '_' || c == ':';
    }

    // Past a comment, CDATA section, processing instruction or declaration at m_pos.
    bool skipMarkup() {
        static const std::pair<std::string_view, std::string_view> kinds[] = {
            {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
        for (const auto& [open, close] : kinds) {
            if (m_text.compare(m_pos, open.size(), open) == 0) {
                const size_t e = m_text.find(close, m_pos + open.size());
                if (e == std::string_view::npos) return false;
                m_pos = e + close.size();
                return true;
            }
        }
        // A document type, possibly with an internal subset in brackets.
        const size_t bracket = m_text.find_first_of("[>", m_pos);
        if (bracket == std::string_view::npos) return false;
        const size_t e = m_text[bracket] == '[' ? m_text.find("]", bracket) : bracket;
        const size_t close = e == std::string_view::npos ? e : m_text.find('>', e);
        if (close == std::string_view::npos) return false;
        m_pos = close + 1;
        return true;
    }

    // The '>' that ends the tag at at, outside quoted attribute values.
    size_t tagEnd(size_t at) const {
        char quote = 0;
        for (size_t i = at + 1; i < m_text.size(); ++i) {
            const char c = m_text[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i;
            } else if (c == '<') {
                return std::string_view::npos;
            }
        }
        return std::string_view::npos;
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

// The entries of a document that is not well-formed, up to the damage: the root's child elements
// one by one, until one does not parse on its own. Null when not even the root can be found.
std::unique_ptr<tinyxml2::XMLDocument> salvage(std::string_view text) {
    ElementCutter cutter(text);
    std::string name;
    bool selfClosed = false;
    if (!cutter.root(name, selfClosed)) return nullptr;
    std::unique_ptr<tinyxml2::XMLDocument> document = newDocument();
    tinyxml2::XMLElement* root = document->NewElement(name.c_str());
    document->InsertEndChild(root);
    size_t begin = 0;
    size_t end = 0;
    while (!selfClosed && cutter.next(begin, end)) {
        const std::string wrapped = "<r>" + std::string(text.substr(begin, end - begin)) + "</r>";
        tinyxml2::XMLDocument piece(true, tinyxml2::PRESERVE_WHITESPACE);
        if (piece.Parse(wrapped.data(), wrapped.size()) != tinyxml2::XML_SUCCESS) break;
        const tinyxml2::XMLElement* element = piece.RootElement()->FirstChildElement();
        if (!element) break;
        root->InsertEndChild(element->DeepClone(document.get()));
    }
    return document;
}

}  // namespace

CCUserDefaultLegacyFile::CCUserDefaultLegacyFile(std::string path, std::string storePath)
    : m_path(std::move(path)), m_storePath(std::move(storePath)) {}

CCUserDefaultLegacyFile::~CCUserDefaultLegacyFile() = default;

void CCUserDefaultLegacyFile::report(const std::string& reason) {
    // Said again only for a new reason, not for each change of a folder's or FIFO's time.
    if (reason == m_ignoredFor) return;
    m_ignoredFor = reason;
    CCLog("legacy settings %s ignored: %s", m_path.c_str(), reason.c_str());
}

void CCUserDefaultLegacyFile::forget() {
    m_file.reset();
    m_document.reset();
    m_elements.clear();
    m_rewritable = false;
}

CCUserDefaultLegacyFile::State CCUserDefaultLegacyFile::refresh(std::vector<Entry>* fresh) {
    using Use = ccSettingsFile::LegacyUse;
    if (!m_swept) {
        m_swept = true;
        ccRemoveStaleTemporaryFiles(m_path);
    }
    ccSettingsFile file = ccSettingsFile::look(m_path, m_storePath);
    if (m_file && file.findsAsRead(*m_file)) return m_state;
    forget();
    file.read([this](const std::string& text) { return parse(text); });
    file.dropBytes();
    const ccSettingsFile::Verdict<Use> verdict = file.forLegacy();
    const State before = m_state;
    switch (verdict.use) {
        case Use::kTryAgain:
            // Looked at again next time: nothing of this look is kept.
            if (before != kUnreadable)
                CCLog(
                    "legacy settings %s: can not read xml file (%s); they are left as they are, and this "
                    "run's settings will not be saved until they can be read",
                    m_path.c_str(), verdict.reason.c_str());
            return m_state = kUnreadable;
        case Use::kIgnore:
            report(verdict.reason);
            m_file = std::move(file);
            return m_state = kAbsent;
        case Use::kNone:
            m_ignoredFor.clear();
            return m_state = kAbsent;
        case Use::kRead:
            break;
    }
    if (before == kUnreadable) CCLog("legacy settings %s are read now", m_path.c_str());
    m_ignoredFor.clear();
    m_state = kRead;
    if (!file.mayBeReplaced()) {
        // Its values move, but it is not the store's to rewrite or delete.
        CCLog("legacy settings %s are read and left as they are: %s", m_path.c_str(), verdict.reason.c_str());
        m_rewritable = false;
    }
    m_file = std::move(file);
    if (fresh) entries(*fresh);
    if (m_rewritable && isEmpty() && m_file->mayBeRemoved()) remove();
    return m_state;
}

void CCUserDefaultLegacyFile::entries(std::vector<Entry>& out) const {
    for (const tinyxml2::XMLElement* node = m_document->RootElement()->FirstChildElement(); node;
         node = node->NextSiblingElement()) {
        // One a key: the element that holds its value.
        if (m_elements.at(node->Value()) != node) continue;
        const tinyxml2::XMLNode* text = node->FirstChild();
        out.push_back({node->Value(), text && text->Value() ? text->Value() : "", text != nullptr});
    }
}

std::string CCUserDefaultLegacyFile::parse(const std::string& text) {
    // The store's own file in its binary form, as a second name its save parted from it keeps it:
    // its salvage would take markup in its texts for keys.
    if (ccPlistIsBinary(reinterpret_cast<const unsigned char*>(text.data()), text.size()))
        return kStoreFormat;
    std::unique_ptr<tinyxml2::XMLDocument> document = newDocument();
    const bool whole = document->Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
    if (whole && !document->RootElement()) return "read root node error: no root element";
    std::string damage;
    if (!whole) {
        damage = std::string(document->ErrorName()) + " at line " + std::to_string(document->ErrorLineNum());
        document = salvage(text);
        if (!document || !document->RootElement()->FirstChildElement())
            return "read root node error: " + damage;
    }
    // The store's own file under a second name that its save has since parted from it, or a copy
    // of it: its dictionary, whose only legacy reading would be keys such as "dict" or "key" holding
    // the name or text of an element. A legacy root of any name that holds keys is still read.
    if (isStoreDictionary(*document)) return kStoreFormat;
    m_document = std::move(document);
    m_rewritable = whole;
    index();
    if (!whole)
        CCLog(
            "legacy settings %s are damaged (read root node error: %s); the %zu entries before the damage "
            "are read, and the file is left as it is",
            m_path.c_str(), damage.c_str(), m_elements.size());
    return std::string();
}

void CCUserDefaultLegacyFile::index() {
    m_elements.clear();
    for (tinyxml2::XMLElement* node = m_document->RootElement()->FirstChildElement(); node;
         node = node->NextSiblingElement()) {
        // A key's value is its first element with a text; an element without one holds nothing.
        const auto [at, added] = m_elements.emplace(node->Value(), node);
        if (!added && !at->second->FirstChild() && node->FirstChild()) at->second = node;
    }
}

bool CCUserDefaultLegacyFile::isEmpty() const { return !m_document->RootElement()->FirstChildElement(); }

// The last key has left: the file has served its purpose, and goes with one unlink. Only the
// regular file at the path itself goes, as it was read; a link stays, with what it leads to, and
// neither is read again while it stays so.
void CCUserDefaultLegacyFile::remove() {
    if (!m_file->isUnchanged()) return;
    if (::unlink(m_path.c_str()) != 0) {
        CCLog("legacy settings %s hold no key any more, and cannot be removed: %s", m_path.c_str(),
              std::strerror(errno));
        return;
    }
    forget();
    m_state = kAbsent;
}

bool CCUserDefaultLegacyFile::find(const char* key, std::string& text) const {
    if (!key || !m_document) return false;
    const auto found = m_elements.find(key);
    if (found == m_elements.end()) return false;
    const tinyxml2::XMLNode* value = found->second->FirstChild();
    if (!value) return false;
    text = value->Value() ? value->Value() : "";
    return true;
}

void CCUserDefaultLegacyFile::markRetired(const std::string& key) { m_retiring.insert(key); }

void CCUserDefaultLegacyFile::retireMarked() {
    if (m_retiring.empty()) return;
    std::set<std::string> keys;
    keys.swap(m_retiring);
    // A file changed since it was read is read again at the next look, and its keys marked anew.
    if (!m_document || !m_rewritable || !m_file->isUnchanged()) return;
    tinyxml2::XMLElement* root = m_document->RootElement();
    bool changed = false;
    for (tinyxml2::XMLElement* node = root->FirstChildElement(); node;) {
        tinyxml2::XMLElement* next = node->NextSiblingElement();
        if (keys.count(node->Value())) {
            root->DeleteChild(node);
            changed = true;
        }
        node = next;
    }
    if (!changed) return;
    index();
    if (isEmpty() && m_file->mayBeRemoved()) {
        remove();
    } else {
        rewrite();
    }
}

// Replaces the file with the document, atomically like the store's own file. A rewrite that would
// cost the keys still there is not made, and the file is no longer rewritten in this run: the
// parser accepts some damage that its printer writes back as a file it refuses, the keys left may
// read as the store's own format, and the printer escapes what the file may hold raw ('>'), which
// can take it past the size its reader reads.
void CCUserDefaultLegacyFile::rewrite() {
    tinyxml2::XMLPrinter printer;
    m_document->Print(&printer);
    const size_t length = static_cast<size_t>(printer.CStrSize() - 1);
    std::string refused;
    tinyxml2::XMLDocument check(true, tinyxml2::PRESERVE_WHITESPACE);
    if (length > CCUserDefault::kMaxSettingsFileSize) {
        refused = "rewritten, they would be " + ccSettingsSizeText(length);
    } else if (check.Parse(printer.CStr(), length) != tinyxml2::XML_SUCCESS || isStoreDictionary(check) ||
               entriesOf(check) != entriesOf(*m_document)) {
        refused = "rewritten, they would not read back";
    }
    if (!refused.empty()) CCLog("legacy settings %s left as they are: %s", m_path.c_str(), refused.c_str());
    if (!refused.empty() || !ccWriteFileAtomically(m_path, printer.CStr(), length)) {
        m_rewritable = false;
        return;
    }
    // The file now holds this document: nothing to read again.
    m_file->takeWrittenVersion();
}

}  // namespace tarra
