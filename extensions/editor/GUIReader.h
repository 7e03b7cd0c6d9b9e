// Reads widget files exported by the UI editor into widget trees. The document's "version"
// chooses the properties reader; the design size of every file read is remembered by file name.
#pragma once

#include <string>

#include "base/CCGeometry.h"
#include "base/CCObject.h"

namespace tarra {
class CCDictionary;
}

namespace tarra::extension {

class UIWidget;

class GUIReader : public CCObject {
public:
    static GUIReader* shared();
    static void purge();

    // The root widget, autoreleased; null (with a log line naming the file) when the file cannot
    // be read, is not JSON or holds no widget tree.
    UIWidget* createWidgetFromFile(const char* fileName);
    // "a.b.c.d" to a*1000 + b*100 + c*10 + d; 0 for texts shorter than 7 characters.
    int getVersionInteger(const char* version);
    void storeFileDesignSize(const char* fileName, const CCSize& size);
    // The zero size when nothing is stored under the name.
    CCSize getFileDesignSize(const char* fileName) const;

    // The folder of the file last read, ending in "/", or empty.
    const std::string& getFilePath() const { return m_strFilePath; }

private:
    GUIReader();
    ~GUIReader() override;

    std::string m_strFilePath;
    CCDictionary* m_pFileDesignSizes = nullptr;
};

}  // namespace tarra::extension
