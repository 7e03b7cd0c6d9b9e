/*
 * Adapts tinyxml2 to the callback interface: `parse` builds the whole document in memory, then a
 * visitor walks it and hands each element start, element end and text to the static functions,
 * which forward them to the delegate. The parser itself travels as the `void* ctx` of every
 * callback and reaches the delegate unchanged. Names, values and texts point into the tinyxml2
 * document, which lives only for the duration of `parse`.
 */
#include "platform/CCSAXParser.h"

#include <tinyxml2.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

namespace tarra {

namespace {

class XmlSaxHander : public tinyxml2::XMLVisitor {
public:
    void setCCSAXParserImp(CCSAXParser* parser) { m_ccsaxParserImp = parser; }

    // Flattens the attributes into name, value pairs ending in a null pointer. Clearing first
    // drops the previous element's entries while the vector keeps its capacity. Returning true
    // makes tinyxml2 go on into the children.
    bool VisitEnter(const tinyxml2::XMLElement& element,
                    const tinyxml2::XMLAttribute* firstAttribute) override {
        m_attributes.clear();
        for (const tinyxml2::XMLAttribute* a = firstAttribute; a; a = a->Next()) {
            m_attributes.push_back(a->Name());
            m_attributes.push_back(a->Value());
        }
        m_attributes.push_back(nullptr);
        CCSAXParser::startElement(m_ccsaxParserImp, element.Value(), m_attributes.data());
        return true;
    }

    bool VisitExit(const tinyxml2::XMLElement& element) override {
        CCSAXParser::endElement(m_ccsaxParserImp, element.Value());
        return true;
    }

    // The length comes from `strlen`, so the delegate gets the text up to its first NUL.
    bool Visit(const tinyxml2::XMLText& text) override {
        const char* value = text.Value();
        CCSAXParser::textHandler(m_ccsaxParserImp, value, static_cast<int>(std::strlen(value)));
        return true;
    }

    bool Visit(const tinyxml2::XMLUnknown&) override { return true; }

private:
    // Must be set before the walk: every callback casts it back to the parser.
    CCSAXParser* m_ccsaxParserImp = nullptr;
    // Reused between elements so a large document does not allocate per element.
    std::vector<const char*> m_attributes;
};

}  // namespace

CCSAXParser::CCSAXParser() : m_pDelegator(nullptr) {}

CCSAXParser::~CCSAXParser() = default;

bool CCSAXParser::init(const char* /*encoding*/) { return true; }

bool CCSAXParser::parse(const char* xmlData, int dataLength) {
    if (!xmlData) return false;
    // The second argument keeps whitespace as it is, so text callbacks receive the text unchanged.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    tinyxml2::XMLError err = document.Parse(xmlData, dataLength > 0 ? static_cast<size_t>(dataLength) : 0);
    // A parse error does not stop the walk: `Accept` runs over whatever nodes the document holds.
    if (err != tinyxml2::XML_SUCCESS) {
        CCLog("xml: parse error %s at line %d; walking what was read", document.ErrorName(),
              document.ErrorLineNum());
    }
    XmlSaxHander handler;
    handler.setCCSAXParserImp(this);
    return document.Accept(&handler);
}

bool CCSAXParser::parse(const char* file) {
    unsigned long long size = 0;
    // The buffer is owned here and freed with `delete[]` when this function returns.
    std::unique_ptr<unsigned char[]> data(CCFileUtils::sharedFileUtils()->getFileData(file, "rt", &size));
    if (!data || size == 0) {
        CCLog("cannot parse xml %s: missing or empty file", file);
        return false;
    }
    // Larger sizes cannot be passed through the `int` length of the other overload.
    if (size > 0x7FFFFFFFull) {
        CCLog("cannot parse xml %s: file too large", file);
        return false;
    }
    return parse(reinterpret_cast<const char*>(data.get()), static_cast<int>(size));
}

void CCSAXParser::setDelegator(CCSAXDelegator* delegator) { m_pDelegator = delegator; }

// A parser without a delegator drops every event.
void CCSAXParser::startElement(void* ctx, const char* name, const char** atts) {
    auto* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator) parser->m_pDelegator->startElement(ctx, name, atts);
}

void CCSAXParser::endElement(void* ctx, const char* name) {
    auto* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator) parser->m_pDelegator->endElement(ctx, name);
}

void CCSAXParser::textHandler(void* ctx, const char* name, int len) {
    auto* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator) parser->m_pDelegator->textHandler(ctx, name, len);
}

}  // namespace tarra
