// A component holding typed key/value settings in a JSON dictionary.
#pragma once

#include "scene/CCComponent.h"

namespace tarra::extension {

namespace editor {
class EditorJsonDictionary;
}

class CCComAttribute : public CCComponent {
public:
    static CCComAttribute* create();

    CCComAttribute();
    ~CCComAttribute() override;

    bool init() override;

    void setInt(const char* key, int value);
    void setFloat(const char* key, float value);
    void setBool(const char* key, bool value);
    void setCString(const char* key, const char* value);

    // Missing keys read -1, -1, false and null.
    int getInt(const char* key) const;
    float getFloat(const char* key) const;
    bool getBool(const char* key) const;
    const char* getCString(const char* key) const;

    editor::EditorJsonDictionary* getDict() const { return m_dict; }

private:
    editor::EditorJsonDictionary* m_dict = nullptr;
};

}  // namespace tarra::extension
