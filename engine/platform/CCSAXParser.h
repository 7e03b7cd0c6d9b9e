// Event-style ("SAX") walk over a tinyxml2 document: element starts, element ends and texts
// become callbacks on a delegate.
#pragma once

namespace tarra {

class CCSAXDelegator {
public:
    virtual ~CCSAXDelegator() = default;
    // atts: name, value, name, value, ..., null. The texts live only during the call.
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

class CCSAXParser {
public:
    CCSAXParser();
    ~CCSAXParser();

    // The encoding is ignored; always true.
    bool init(const char* encoding);
    // Parses exactly dataLength bytes and walks them. Malformed XML is logged and the walk covers
    // what the library kept; the result is then still true.
    bool parse(const char* xmlData, int dataLength);
    // Reads the file through the file lookup; false when it is missing or empty.
    bool parse(const char* file);

    void setDelegator(CCSAXDelegator* delegator);

    static void startElement(void* ctx, const char* name, const char** atts);
    static void endElement(void* ctx, const char* name);
    static void textHandler(void* ctx, const char* name, int len);

private:
    CCSAXDelegator* m_pDelegator;
};

}  // namespace tarra
