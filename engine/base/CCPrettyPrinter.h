// Renders a tree of containers and values as indented text.
#pragma once

#include <string>

#include "base/CCDataVisitor.h"

namespace tarra {

// Each visit appends to the result, so several values can be printed one after the other.
class CCPrettyPrinter : public CCDataVisitor {
public:
    explicit CCPrettyPrinter(int indentLevel = 0);

    void visitObject(const CCObject* p) override;
    void visit(const CCBool* p) override;
    void visit(const CCInteger* p) override;
    void visit(const CCFloat* p) override;
    void visit(const CCDouble* p) override;
    void visit(const CCString* p) override;
    void visit(const CCArray* p) override;
    void visit(const CCDictionary* p) override;
    void visit(const CCSet* p) override;

    // Empties the result; the indent level stays.
    virtual void clear();
    virtual std::string getResult();

private:
    void setIndentLevel(int indentLevel);
    // Appends the opening, one line per element (prefix, then the value printed one level deeper)
    // and the closing. Walk calls its argument once per element with the element's value and
    // writes that element's prefix into the given string.
    template <typename Walk>
    void visitContainer(const char* opening, const char* closing, Walk walk);
    // The text of a value printed by a fresh printer at the given level.
    static std::string printed(CCObject* pObject, int indentLevel);

    int _indentLevel;
    std::string _indentStr;
    std::string _result;
};

}  // namespace tarra
