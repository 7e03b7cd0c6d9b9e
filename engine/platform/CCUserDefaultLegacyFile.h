// The legacy settings file, "UserDefault.xml": an XML document whose root element holds one child
// element per key, its text the value. Values move from it into the store, and it only ever
// shrinks. It is parsed at most once per run (again only when it changes on disk); keys leave it
// in one rewrite per save. A file that is not well-formed gives the entries before the damage and
// is never rewritten; a file that cannot be used is logged once and left as it is.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace tarra {

class CCUserDefaultLegacyFile {
public:
    explicit CCUserDefaultLegacyFile(std::string path);
    ~CCUserDefaultLegacyFile();
    CCUserDefaultLegacyFile(const CCUserDefaultLegacyFile&) = delete;
    CCUserDefaultLegacyFile& operator=(const CCUserDefaultLegacyFile&) = delete;

    // The text of key's first element, when the file holds one with a text. An element without
    // text holds nothing to lose and goes at the next retireMarked. A file whose last key has
    // gone is deleted here.
    bool find(const char* key, std::string& text);
    // Key's elements go at the next retireMarked: the store has taken the key.
    void markRetired(const std::string& key);
    // Removes every marked element in one rewrite, once the store's file holds the keys.
    void retireMarked();

private:
    // Brings the parsed document up to date with the file; false when there is none to use.
    bool refresh();
    void parse(const std::string& text);
    void index();
    void report(const std::string& reason);
    void save();

    std::string m_path;
    // The file as last looked at, and whether a version was looked at all.
    struct stat m_seen = {};
    bool m_haveSeen = false;
    bool m_swept = false;
    // Null when there is no usable document.
    std::unique_ptr<tinyxml2::XMLDocument> m_document;
    // Only a document read whole is rewritten or deleted.
    bool m_whole = false;
    // The first element of each key.
    std::unordered_map<std::string, tinyxml2::XMLElement*> m_elements;
    std::set<std::string> m_retiring;
};

}  // namespace tarra
