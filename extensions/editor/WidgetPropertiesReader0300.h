// Properties reader for widget files of editor version 0.2.5.0 and later: every image is a
// resource object of its own, widgets carry size and position types and layout parameters, and
// containers are laid out once their children are attached.
#pragma once

#include "editor/WidgetPropertiesReader.h"

namespace tarra::extension {

class WidgetPropertiesReader0300 : public WidgetPropertiesReader {
public:
    UIWidget* createWidgetFromNode(const editor::EditorJsonDictionary* node) override;

    // Each takes a widget of its kind and the node's options (null reads as no keys).
    virtual void applyCommonOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyColorOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyButtonOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyCheckBoxOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyImageViewOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyLabelOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyLabelAtlasOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyLabelBMFontOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyLoadingBarOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applySliderOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyTextFieldOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyLayoutOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyPageViewOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyScrollViewOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    virtual void applyListViewOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);

private:
    // One image of a resource object: its name (empty for none) and texture type; a type other
    // than file or sprite frame gives no name.
    struct Resource {
        std::string name;
        TextureResType type = TEX_TYPE_LOCAL;
        int resourceType = 0;
    };
    Resource resource(const editor::EditorJsonDictionary* options, const char* key) const;
    void applyLayoutParameter(UIWidget* widget, const editor::EditorJsonDictionary* options);
};

}  // namespace tarra::extension
