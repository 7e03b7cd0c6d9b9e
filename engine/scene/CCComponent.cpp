/*
 * Gives every component hook a do-nothing default, so subclasses override only what they need; the
 * only state held is the enabled flag, the name and the owner pointer.
 */
#include "scene/CCComponent.h"

#include "scene/ccCreate.h"

namespace tarra {

CCComponent* CCComponent::create() { return ccCreateInitialised<CCComponent>(); }

bool CCComponent::init() { return true; }
void CCComponent::onEnter() {}
void CCComponent::onExit() {}
void CCComponent::serialize(void*) {}
bool CCComponent::isEnabled() const { return m_enabled; }
void CCComponent::setEnabled(bool enabled) { m_enabled = enabled; }
CCNode* CCComponent::getNode() { return nullptr; }
void CCComponent::setNode(CCNode*) {}
void CCComponent::onOwnerEnter() {}
void CCComponent::onOwnerExit() {}
void CCComponent::update(float) {}

const char* CCComponent::getName() const { return m_name.c_str(); }

// A null name is stored as empty, so getName never returns null.
void CCComponent::setName(const char* name) { m_name = name ? name : ""; }

CCNode* CCComponent::getOwner() const { return m_owner; }
void CCComponent::setOwner(CCNode* owner) { m_owner = owner; }

}  // namespace tarra
