// The legacy settings file, "UserDefault.xml": an XML document whose root element holds one child
// element per key, its text the value. Values move from it into the store, and it only ever
// shrinks. It is parsed at most once per run (again only when it changes on disk, or after a read
// that failed); keys leave it in one rewrite per save, and once the last has left it is deleted.
// A file that is not well-formed gives the entries before the damage and is never rewritten, nor
// is one whose rewrite would not read back whole or would pass the size limit. What is at its
// path is judged as the store's own file is (ccSettingsFile): a file that cannot be read now holds
// the store's saves back until it is read; one that holds no settings, the store's own file among
// them, is logged once and left as it is.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ccSettingsFile.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace tarra {

class CCUserDefaultLegacyFile {
public:
    enum State {
        kAbsent,      // no file, or one that holds no settings
        kUnreadable,  // a file that may hold settings cannot be read now
        kRead,        // read (kept when it may not be deleted once every key has left)
    };
    // One child element of the root: its name, and its text (hasText false for an element without).
    struct Entry {
        std::string key;
        std::string text;
        bool hasText = false;
    };

    // storePath: the store's own file, never read as legacy settings while the store holds it.
    CCUserDefaultLegacyFile(std::string path, std::string storePath);
    ~CCUserDefaultLegacyFile();
    CCUserDefaultLegacyFile(const CCUserDefaultLegacyFile&) = delete;
    CCUserDefaultLegacyFile& operator=(const CCUserDefaultLegacyFile&) = delete;

    // Brings what is known of the file up to date with the disk. When it is parsed now (the first
    // time, or because it changed or an earlier read failed), its entries are appended to fresh.
    // A file read without any key is deleted here.
    State refresh(std::vector<Entry>* fresh);
    // The text of key's first element with a text in the file as last read.
    bool find(const char* key, std::string& text) const;
    // The store holds no file of its own at its path in this run (what is there holds none of its
    // settings, and stays): a legacy path that leads there is read as any other.
    void storeHasNoFile() { m_storePath.clear(); }
    // Key's elements go at the next retireMarked: the store has taken the key.
    void markRetired(const std::string& key);
    // Removes every marked element in one rewrite, once the store's file holds the keys; the file
    // goes when no key is left.
    void retireMarked();

private:
    // Parses the file's text; why it holds no settings when no document could be made of it.
    std::string parse(const std::string& text);
    void index();
    // One entry a key, in the document's order.
    void entries(std::vector<Entry>& out) const;
    bool isEmpty() const;
    void remove();
    void rewrite();
    void report(const std::string& reason);
    void forget();

    std::string m_path;
    std::string m_storePath;
    bool m_swept = false;
    State m_state = kAbsent;
    // The file as last read or ignored: a later look that finds it unchanged reads nothing.
    std::optional<ccSettingsFile> m_file;
    // Why the file was last ignored, as logged.
    std::string m_ignoredFor;
    // Null when there is no usable document.
    std::unique_ptr<tinyxml2::XMLDocument> m_document;
    // The document is the whole file and the file may be replaced: keys leave it by rewrites.
    bool m_rewritable = false;
    // The element of each key that holds its value: its first with a text, else its first.
    std::unordered_map<std::string, tinyxml2::XMLElement*> m_elements;
    std::set<std::string> m_retiring;
};

}  // namespace tarra
