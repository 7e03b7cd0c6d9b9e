/*
 * Under ignore-size, resets the label to scale 1 and answers its size; otherwise stretches it to
 * the widget size and answers that size.
 */
#include "editor/UILabelFitting.h"

#include "editor/UIImageRenderer.h"
#include "scene/CCNode.h"

namespace tarra::extension::uilabel {

CCSize fit(CCNode* label, bool ignoreSize, const CCSize& widgetSize) {
    if (ignoreSize) {
        label->setScale(1.0f);
        return label->getContentSize();
    }
    uiimage::stretch(label, label->getContentSize(), widgetSize);
    return widgetSize;
}

}  // namespace tarra::extension::uilabel
