// Placement records a widget carries for the layout container: a margin, and for linear layouts a
// gravity, for relative layouts an alignment tied to a sibling's relative name. A widget keeps at
// most one of each kind, filed under getParameterType().
#pragma once

#include <string>

#include "base/CCObject.h"
#include "editor/UIMargin.h"

namespace tarra::extension {

// Kind tag returned by getParameterType(); each subclass fixes its value in its constructor, and a
// plain UILayoutParameter keeps NONE.
enum LayoutParameterType {
    LAYOUT_PARAMETER_NONE = 0,
    LAYOUT_PARAMETER_LINEAR = 1,
    LAYOUT_PARAMETER_RELATIVE = 2,
};

// Values stored by UILinearLayoutParameter as its gravity; a new linear parameter starts at NONE.
enum LinearGravity {
    LINEAR_GRAVITY_NONE = 0,
    LINEAR_GRAVITY_LEFT = 1,
    LINEAR_GRAVITY_TOP = 2,
    LINEAR_GRAVITY_RIGHT = 3,
    LINEAR_GRAVITY_BOTTOM = 4,
    LINEAR_GRAVITY_CENTER_VERTICAL = 5,
    LINEAR_GRAVITY_CENTER_HORIZONTAL = 6,
};

// PARENT_ values name a spot in the parent, while the ABOVE, LEFT_OF, RIGHT_OF and BELOW values
// are tied to the sibling named by setRelativeToWidgetName; a new relative parameter starts at
// NONE.
enum RelativeAlign {
    RELATIVE_ALIGN_NONE = 0,
    RELATIVE_PARENT_TOP_LEFT = 1,
    RELATIVE_PARENT_TOP_CENTER = 2,
    RELATIVE_PARENT_TOP_RIGHT = 3,
    RELATIVE_PARENT_LEFT_CENTER = 4,
    RELATIVE_PARENT_CENTER = 5,
    RELATIVE_PARENT_RIGHT_CENTER = 6,
    RELATIVE_PARENT_BOTTOM_LEFT = 7,
    RELATIVE_PARENT_BOTTOM_CENTER = 8,
    RELATIVE_PARENT_BOTTOM_RIGHT = 9,
    RELATIVE_ABOVE_LEFT = 10,
    RELATIVE_ABOVE_CENTER = 11,
    RELATIVE_ABOVE_RIGHT = 12,
    RELATIVE_LEFT_OF_TOP = 13,
    RELATIVE_LEFT_OF_CENTER = 14,
    RELATIVE_LEFT_OF_BOTTOM = 15,
    RELATIVE_RIGHT_OF_TOP = 16,
    RELATIVE_RIGHT_OF_CENTER = 17,
    RELATIVE_RIGHT_OF_BOTTOM = 18,
    RELATIVE_BELOW_LEFT = 19,
    RELATIVE_BELOW_CENTER = 20,
    RELATIVE_BELOW_RIGHT = 21,
};

// Parameters are reference-counted CCObjects; a plain one carries only a margin and the NONE kind.
class UILayoutParameter : public CCObject {
public:
    static UILayoutParameter* create();

    UILayoutParameter() = default;

    void setMargin(const UIMargin& margin) { m_margin = margin; }
    const UIMargin& getMargin() const { return m_margin; }
    LayoutParameterType getParameterType() const { return m_eLayoutParameterType; }

protected:
    // Protected so that only subclasses can fix a kind other than NONE; the public default
    // constructor always yields NONE.
    explicit UILayoutParameter(LayoutParameterType type) : m_eLayoutParameterType(type) {}

    UIMargin m_margin;
    LayoutParameterType m_eLayoutParameterType = LAYOUT_PARAMETER_NONE;
};

// Kind LINEAR, adding a gravity to the inherited margin.
class UILinearLayoutParameter : public UILayoutParameter {
public:
    static UILinearLayoutParameter* create();

    UILinearLayoutParameter() : UILayoutParameter(LAYOUT_PARAMETER_LINEAR) {}

    void setGravity(LinearGravity gravity) { m_eLinearGravity = gravity; }
    LinearGravity getGravity() const { return m_eLinearGravity; }

protected:
    LinearGravity m_eLinearGravity = LINEAR_GRAVITY_NONE;
};

// Kind RELATIVE, adding an alignment, two names and a per-pass placed flag to the inherited
// margin.
class UIRelativeLayoutParameter : public UILayoutParameter {
public:
    static UIRelativeLayoutParameter* create();

    UIRelativeLayoutParameter() : UILayoutParameter(LAYOUT_PARAMETER_RELATIVE) {}

    void setAlign(RelativeAlign align) { m_eRelativeAlign = align; }
    RelativeAlign getAlign() const { return m_eRelativeAlign; }
    // Null is taken as the empty name.
    void setRelativeToWidgetName(const char* name) { m_strRelativeWidgetName = name ? name : ""; }
    // The pointer is the string's own buffer, valid until the name is set again or the parameter
    // is destroyed.
    const char* getRelativeToWidgetName() const { return m_strRelativeWidgetName.c_str(); }
    // This widget's own name, which other widgets' parameters refer to; it is kept apart from the
    // name of the sibling this widget aligns to.
    void setRelativeName(const char* name) { m_strRelativeLayoutName = name ? name : ""; }
    const char* getRelativeName() const { return m_strRelativeLayoutName.c_str(); }

    // Set by the relative layout once the widget is placed in the current pass.
    void setPut(bool put) { m_bPut = put; }
    bool isPut() const { return m_bPut; }

protected:
    RelativeAlign m_eRelativeAlign = RELATIVE_ALIGN_NONE;
    std::string m_strRelativeWidgetName;
    std::string m_strRelativeLayoutName;
    // A new parameter starts unplaced.
    bool m_bPut = false;
};

}  // namespace tarra::extension
