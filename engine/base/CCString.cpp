/*
 * A CCObject holding one std::string, with autoreleased creators from text, a printf format, raw
 * bytes or a file, and lenient conversions to numbers and bool. Formatting measures the text first
 * and caps it below kMaxStringLen.
 */
#include "base/CCString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/CCDataVisitor.h"
#include "platform/CCFileUtils.h"

namespace tarra {

// A null text is taken as empty rather than crashing in std::string.
CCString::CCString(const char* str) : m_sString(str ? str : "") {}

CCString::CCString(const std::string& str) : m_sString(str) {}

CCString::CCString(const CCString& str) : CCObject(str), m_sString(str.m_sString) {}

// Only the text is assigned; the id, reference count and pool entries of this object stay as they
// were.
CCString& CCString::operator=(const CCString& other) {
    m_sString = other.m_sString;
    return *this;
}

CCString* CCString::create(const std::string& str) {
    CCString* pRet = new CCString(str);
    pRet->autorelease();
    return pRet;
}

CCString* CCString::createWithFormat(const char* format, ...) {
    // The string exists before formatting, so a failed format still returns an autoreleased empty
    // string.
    CCString* pRet = CCString::create("");
    va_list ap;
    va_start(ap, format);
    pRet->initWithFormatAndValist(format, ap);
    va_end(ap);
    return pRet;
}

CCString* CCString::createWithContentsOfFile(const char* pszFileName) {
    unsigned long long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(pszFileName, "rb", &size);
    if (!data) return nullptr;
    CCString* ret = createWithData(data, static_cast<unsigned long>(size));
    // The file buffer is owned here and is freed once its bytes are copied into the new string.
    delete[] data;
    return ret;
}

CCString* CCString::createWithData(const unsigned char* pData, unsigned long nLen) {
    if (!pData) return nullptr;
    // The text ends at the first zero byte, like a C string built from the bytes.
    const void* zero = std::memchr(pData, 0, nLen);
    // Example: the five bytes a, b, 0, c, d with nLen 5 give the text "ab".
    const size_t textLen = zero ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - pData) : nLen;
    return CCString::create(std::string(reinterpret_cast<const char*>(pData), textLen));
}

bool CCString::initWithFormat(const char* format, ...) {
    m_sString.clear();
    va_list ap;
    va_start(ap, format);
    const bool ok = initWithFormatAndValist(format, ap);
    va_end(ap);
    return ok;
}

bool CCString::initWithFormatAndValist(const char* format, va_list ap) {
    // Measure first so that short texts (nearly all of them) need no large work buffer.
    va_list measure;
    // vsnprintf consumes a va_list, so the measuring pass uses a copy and ap stays usable for the
    // real write.
    va_copy(measure, ap);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed < 0) return false;
    const size_t len =
        static_cast<size_t>(needed) < kMaxStringLen ? static_cast<size_t>(needed) : kMaxStringLen - 1;
    std::string text(len, '\0');
    std::vsnprintf(&text[0], len + 1, format, ap);
    m_sString.swap(text);
    return true;
}

int CCString::compare(const char* str) const { return std::strcmp(getCString(), str); }

int CCString::intValue() const { return m_sString.empty() ? 0 : std::atoi(m_sString.c_str()); }

unsigned int CCString::uintValue() const {
    // The text is parsed as a signed int by atoi and then converted to unsigned.
    return m_sString.empty() ? 0 : static_cast<unsigned int>(std::atoi(m_sString.c_str()));
}

float CCString::floatValue() const {
    return m_sString.empty() ? 0.0f : static_cast<float>(std::atof(m_sString.c_str()));
}

double CCString::doubleValue() const { return m_sString.empty() ? 0.0 : std::atof(m_sString.c_str()); }

// Only an empty text, "0" and "false" are false; "False" and "0.0" are true.
bool CCString::boolValue() const { return !(m_sString.empty() || m_sString == "0" || m_sString == "false"); }

bool CCString::isEqual(const CCObject* pObject) {
    const CCString* pStr = dynamic_cast<const CCString*>(pObject);
    return pStr && m_sString == pStr->m_sString;
}

CCObject* CCString::copyWithZone(CCZone* pZone) {
    (void)pZone;
    // The zone is ignored; the copy has count 1, is not autoreleased and belongs to the caller.
    return new CCString(m_sString.c_str());
}

void CCString::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

}  // namespace tarra
