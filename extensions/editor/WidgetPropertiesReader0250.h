// Properties reader for widget files before editor version 0.2.5.0: images are plain names and
// "useMergedTexture" says whether they are sprite frames or files in the widget file's folder.
#pragma once

#include "editor/WidgetPropertiesReader.h"

namespace tarra::extension {

class WidgetPropertiesReader0250 : public WidgetPropertiesReader {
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
    virtual void applyScrollViewOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);

private:
    // The image name of the key: as it stands for a sprite frame, else joined to the folder.
    std::string imageName(const editor::EditorJsonDictionary* options, const char* key, bool merged) const;
};

}  // namespace tarra::extension
