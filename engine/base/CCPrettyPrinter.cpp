/*
 * A CCDataVisitor that turns each visited value into text appended to one result string. Scalars
 * write their value directly. Containers go through visitContainer, which prints every element
 * with a fresh printer one level deeper, so nested containers recurse through acceptVisitor. The
 * indent string holds one tab per positive level.
 */
#include "base/CCPrettyPrinter.h"

#include <cstdio>

#include "base/CCArray.h"
#include "base/CCBool.h"
#include "base/CCDictionary.h"
#include "base/CCDouble.h"
#include "base/CCFloat.h"
#include "base/CCInteger.h"
#include "base/CCSet.h"
#include "base/CCString.h"

namespace tarra {

namespace {
// One number or address as text. Large enough for any double printed with "%f" (309 digits).
template <typename... Args>
std::string formatted(const char* format, Args... args) {
    char buf[400];
    const int n = std::snprintf(buf, sizeof(buf), format, args...);
    // A negative return, which means an encoding error, gives an empty text.
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}
}  // namespace

CCPrettyPrinter::CCPrettyPrinter(int indentLevel) { setIndentLevel(indentLevel); }

void CCPrettyPrinter::clear() { _result.clear(); }

std::string CCPrettyPrinter::getResult() { return _result; }

void CCPrettyPrinter::setIndentLevel(int indentLevel) {
    _indentLevel = indentLevel;
    _indentStr.assign(indentLevel > 0 ? static_cast<size_t>(indentLevel) : 0, '\t');
}

std::string CCPrettyPrinter::printed(CCObject* pObject, int indentLevel) {
    CCPrettyPrinter printer(indentLevel);
    pObject->acceptVisitor(printer);
    return printer.getResult();
}

template <typename Walk>
void CCPrettyPrinter::visitContainer(const char* opening, const char* closing, Walk walk) {
    // The level is saved because setIndentLevel below changes it while the elements are printed.
    const int level = _indentLevel;
    _result += "\n";
    _result += _indentStr;
    _result += opening;
    setIndentLevel(level + 1);
    bool first = true;
    std::string prefix;
    // Example: an array holding 1 and 2 at level 0 becomes "\n<array>\n\t00: 1\n\t01:
    // 2\n</array>". A nested container starts with its own newline, so it lands on the line after
    // its prefix.
    walk(prefix, [&](CCObject* pValue) {
        if (!first) _result += "\n";
        first = false;
        _result += prefix;
        _result += printed(pValue, level + 1);
    });
    setIndentLevel(level);
    _result += "\n";
    _result += _indentStr;
    _result += closing;
}

void CCPrettyPrinter::visitObject(const CCObject* p) {
    _result += formatted("%p", static_cast<const void*>(p));
}

void CCPrettyPrinter::visit(const CCBool* p) { _result += p->getValue() ? "true" : "false"; }

void CCPrettyPrinter::visit(const CCInteger* p) { _result += formatted("%d", p->getValue()); }

void CCPrettyPrinter::visit(const CCFloat* p) {
    _result += formatted("%f", static_cast<double>(p->getValue()));
}

void CCPrettyPrinter::visit(const CCDouble* p) { _result += formatted("%lf", p->getValue()); }

// The text is appended as it is, without quotes or escaping.
void CCPrettyPrinter::visit(const CCString* p) { _result += p->m_sString; }

void CCPrettyPrinter::visit(const CCArray* p) {
    visitContainer("<array>\n", "</array>", [&](std::string& prefix, auto&& element) {
        CCObject* pValue = nullptr;
        unsigned int i = 0;
        CCARRAY_FOREACH(p, pValue) {
            // The index has at least two digits, so index 7 prints as "07" and index 100 as "100".
            prefix = _indentStr + formatted("%02u: ", i++);
            element(pValue);
        }
    });
}

void CCPrettyPrinter::visit(const CCDictionary* p) {
    visitContainer("<dict>\n", "</dict>", [&](std::string& prefix, auto&& element) {
        CCDictElement* pElement = nullptr;
        CCDICT_FOREACH(p, pElement) {
            prefix = _indentStr + pElement->getStrKey() + ": ";
            element(pElement->getObject());
        }
    });
}

void CCPrettyPrinter::visit(const CCSet* p) {
    visitContainer("<set>\n", "</set>\n", [&](std::string& prefix, auto&& element) {
        // Set members carry no label and come in address order, so the output order can differ
        // between runs.
        for (CCObject* pValue : *p) {
            prefix = _indentStr;
            element(pValue);
        }
    });
}

}  // namespace tarra
