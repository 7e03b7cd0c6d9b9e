/*
 * Gives every typed visit the same default, forwarding to visitObject, so a visitor overrides only
 * the classes it treats apart from the rest.
 */
#include "base/CCDataVisitor.h"

#include "base/CCArray.h"
#include "base/CCBool.h"
#include "base/CCDictionary.h"
#include "base/CCDouble.h"
#include "base/CCFloat.h"
#include "base/CCInteger.h"
#include "base/CCSet.h"
#include "base/CCString.h"

namespace tarra {

// The full class definitions included above let each pointer convert to const CCObject*.
void CCDataVisitor::visit(const CCBool* p) { visitObject(p); }
void CCDataVisitor::visit(const CCInteger* p) { visitObject(p); }
void CCDataVisitor::visit(const CCFloat* p) { visitObject(p); }
void CCDataVisitor::visit(const CCDouble* p) { visitObject(p); }
void CCDataVisitor::visit(const CCString* p) { visitObject(p); }
void CCDataVisitor::visit(const CCArray* p) { visitObject(p); }
void CCDataVisitor::visit(const CCDictionary* p) { visitObject(p); }
void CCDataVisitor::visit(const CCSet* p) { visitObject(p); }

}  // namespace tarra
