/*
 * Loads a UI editor widget file into a widget tree. createWidgetFromFile records the file's
 * folder, reads the bytes, parses them with jsoncpp, wraps the object root in an
 * EditorJsonDictionary and hands it to a properties reader chosen by the document's "version",
 * turned into a number by getVersionInteger. One shared instance is created on first use and lives
 * until purge. It also keeps the folder of the last file read and a dictionary of design sizes
 * stored as "{w,h}" strings keyed by file name.
 */
#include "editor/GUIReader.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "editor/DictionaryValueHelper.h"
#include "editor/EditorJsonDictionary.h"
#include "editor/UIWidget.h"
#include "editor/WidgetPropertiesReader0250.h"
#include "editor/WidgetPropertiesReader0300.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

namespace tarra::extension {

namespace {

GUIReader* s_sharedReader = nullptr;

// Leading white space, an optional sign and the leading digits; no digits give 0. Parts are
// capped at 9999 so that a long digit string from a file cannot overflow.
int versionPart(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 9999) value = 9999;
    }
    return negative ? -value : value;
}

// Deleter for unique_ptr that drops one reference with release() instead of deleting, for objects
// that are reference counted.
template <typename T>
struct ObjectRelease {
    void operator()(T* object) const { object->release(); }
};

}  // namespace

// Created lazily and never autoreleased, so the instance stays alive until purge.
GUIReader* GUIReader::shared() {
    if (s_sharedReader == nullptr) s_sharedReader = new GUIReader();
    return s_sharedReader;
}

// After this the pointer is null, so a later shared() call builds a new reader with an empty
// design-size table.
void GUIReader::purge() { CC_SAFE_RELEASE_NULL(s_sharedReader); }

GUIReader::GUIReader() : m_pFileDesignSizes(new CCDictionary()) {}

GUIReader::~GUIReader() {
    m_pFileDesignSizes->removeAllObjects();
    m_pFileDesignSizes->release();
}

int GUIReader::getVersionInteger(const char* version) {
    if (version == nullptr) return 0;
    std::string text = version;
    if (text.size() < 7) return 0;
    int parts[4] = {};
    for (int i = 0; i < 3; ++i) {
        const size_t dot = text.find('.');
        if (dot == std::string::npos) {
            parts[i] = versionPart(text);
            if (!text.empty()) text.pop_back();
        } else {
            parts[i] = versionPart(text.substr(0, dot));
            text.erase(0, dot + 1);
        }
    }
    parts[3] = versionPart(text.substr(0, text.find('.')));
    return parts[0] * 1000 + parts[1] * 100 + parts[2] * 10 + parts[3];
}

void GUIReader::storeFileDesignSize(const char* fileName, const CCSize& size) {
    if (fileName == nullptr) return;
    // The size is kept as text and read back by CCSizeFromString in getFileDesignSize.
    m_pFileDesignSizes->setObject(CCString::createWithFormat("{%f,%f}", size.width, size.height), fileName);
}

CCSize GUIReader::getFileDesignSize(const char* fileName) const {
    if (fileName == nullptr) return CCSizeZero;
    // The cast makes any object under the name that is not a string give the zero size.
    auto* stored = dynamic_cast<CCString*>(m_pFileDesignSizes->objectForKey(fileName));
    return stored ? CCSizeFromString(stored->getCString()) : CCSizeZero;
}

UIWidget* GUIReader::createWidgetFromFile(const char* fileName) {
    if (fileName == nullptr) return nullptr;
    DictionaryValueHelper* helper = DictionaryValueHelper::shared();
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(fileName);
    const size_t slash = fullPath.rfind('/');
    // Set before the file is read, so getFilePath names this file's folder even when loading
    // fails. For example, "/res/ui/a.json" gives "/res/ui/".
    m_strFilePath = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);

    unsigned long long size = 0;
    // The unique_ptr frees the buffer with delete[] on every return path.
    std::unique_ptr<unsigned char[]> data(files->getFileData(fullPath.c_str(), "r", &size));
    if (data == nullptr || size == 0 || data[0] == '\0') {
        CCLogLine((std::string("read json file[") + fileName + "] error!").c_str());
        return nullptr;
    }
    // The buffer is not terminated: parse up to its end or its first NUL byte.
    const char* begin = reinterpret_cast<const char*>(data.get());
    const char* end = static_cast<const char*>(std::memchr(begin, '\0', size));
    if (end == nullptr) end = begin + size;

    // Comments are accepted and any root parses, but a root that is not an object is rejected
    // below.
    Json::Features features = Json::Features::all();
    features.allowComments_ = true;
    features.strictRoot_ = false;
    Json::Reader parser(features);
    Json::Value value;
    bool parsed = false;
    try {
        parsed = parser.parse(begin, end, value, false);
    } catch (const std::exception&) {
        // Nesting past the parser's depth limit throws.
    }
    if (!parsed || !value.isObject()) {
        CCLog("GUIReader: %s is not a JSON object, nothing loaded", fileName);
        return nullptr;
    }
    editor::EditorJsonDictionary document;
    document.initWithJsonValue(value);

    std::unique_ptr<WidgetPropertiesReader, ObjectRelease<WidgetPropertiesReader>> reader;
    const char* version = helper->getStringJson(&document, "version");
    // A version of 250 or more selects the 0300 reader; a missing version, a text under 7
    // characters (which gives 0) or 249 and below selects the 0250 reader.
    if (version != nullptr && getVersionInteger(version) >= 250) {
        reader.reset(new WidgetPropertiesReader0300());
    } else {
        reader.reset(new WidgetPropertiesReader0250());
    }
    // The document lives on the stack, so the reader may use it only during this call.
    UIWidget* widget = reader->createWidgetFromDocument(&document, m_strFilePath.c_str(), fileName);
    if (widget == nullptr) CCLog("GUIReader: %s holds no widget tree with a known classname", fileName);
    return widget;
}

}  // namespace tarra::extension
