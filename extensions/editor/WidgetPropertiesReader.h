// The base of the widget-file properties readers: one reader per file and format version. It
// walks the document (sprite sheets, design size, widget tree) and holds the option readers that
// both formats share; each format builds its widget kinds and images its own way.
#pragma once

#include <string>

#include "base/CCObject.h"
#include "editor/UIWidget.h"

namespace tarra::extension {

namespace editor {
class EditorJsonDictionary;
}

class UILayout;

class WidgetPropertiesReader : public CCObject {
public:
    // Loads the sheets, stores the design size under the file name and builds the tree. Null
    // when the tree yields no root widget.
    virtual UIWidget* createWidgetFromDocument(const editor::EditorJsonDictionary* document,
                                               const char* folder, const char* fileName);
    // Null for a null node or a missing or unknown "classname".
    virtual UIWidget* createWidgetFromNode(const editor::EditorJsonDictionary* node) = 0;

    const std::string& getFilePath() const { return m_strFilePath; }

protected:
    // "ignoreSize", "width" and "height" come first and differ between the formats; these are the
    // keys from "tag" to "ZOrder".
    void applySharedCommonOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    void applySharedColorOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    void applySharedLabelOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    void applySharedTextFieldOptions(UIWidget* widget, const editor::EditorJsonDictionary* options);
    // Clipping, background nine-slice switch, colours, vector, colour type and opacity.
    void applyLayoutBackground(UILayout* layout, const editor::EditorJsonDictionary* options);
    void applyScrollViewKeys(UIWidget* widget, const editor::EditorJsonDictionary* options);
    // Each component's int keeps its low 8 bits; a missing key gives the absent value.
    static ccColor3B colorFrom(const editor::EditorJsonDictionary* options, const char* r, const char* g,
                               const char* b, int absent);
    // The rectangle of "capInsetsX", "capInsetsY", "capInsetsWidth" and "capInsetsHeight".
    static CCRect capInsets(const editor::EditorJsonDictionary* options);
    // Resizes to ("scale9Width", "scale9Height") when both keys are present.
    static void applyScale9Size(UIWidget* widget, const editor::EditorJsonDictionary* options);
    // The folder followed by the name; empty for a missing or empty name.
    std::string localPath(const char* name) const;
    // Loaders take no name (null) for no image.
    static const char* nameOrNull(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }
    // Creates and applies every child node in order, attaching the ones that yield a widget.
    void attachChildren(UIWidget* widget, const editor::EditorJsonDictionary* node);

    std::string m_strFilePath;
};

// An int from a widget file handed to an operation taking an enum: values outside the enum's
// range become its first value (0) so that no invalid enum value is ever formed.
template <typename E>
E enumFromInt(int value, E last) {
    return (value >= 0 && value <= static_cast<int>(last)) ? static_cast<E>(value) : static_cast<E>(0);
}

}  // namespace tarra::extension
