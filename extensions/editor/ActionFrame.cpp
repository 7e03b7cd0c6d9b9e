/*
 * Turns each editor keyframe's stored target (position, scale, rotation, colour or opacity) into a
 * "To" action that reaches it over the given duration. The base ActionFrame has no target; it logs
 * and returns null.
 */
#include "editor/ActionFrame.h"

#include "actions/CCFadeTo.h"
#include "actions/CCMoveTo.h"
#include "actions/CCRotateTo.h"
#include "actions/CCScaleTo.h"
#include "actions/CCTintTo.h"
#include "platform/CCCommon.h"

namespace tarra::extension {

// Callers get null from a frame of the base type and must check for it.
CCActionInterval* ActionFrame::getAction(float) {
    CCLog("Need a definition of <getAction> for ActionFrame");
    return nullptr;
}

CCActionInterval* ActionMoveFrame::getAction(float duration) {
    return CCMoveTo::create(duration, m_position);
}

CCActionInterval* ActionScaleFrame::getAction(float duration) {
    return CCScaleTo::create(duration, m_scaleX, m_scaleY);
}

CCActionInterval* ActionRotationFrame::getAction(float duration) {
    return CCRotateTo::create(duration, m_rotation);
}

CCActionInterval* ActionTintFrame::getAction(float duration) {
    return CCTintTo::create(duration, m_color.r, m_color.g, m_color.b);
}

// Opacity wraps to its low byte (300 fades to 44), as colour channels do.
CCActionInterval* ActionFadeFrame::getAction(float duration) {
    return CCFadeTo::create(duration, static_cast<GLubyte>(static_cast<unsigned int>(getOpacity()) & 0xFFu));
}

}  // namespace tarra::extension
