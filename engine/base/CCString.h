// A text object: values read from property lists arrive as CCString and are parsed on demand.
#pragma once

#include <cstdarg>
#include <string>

#include "base/CCObject.h"

namespace tarra {

class CCString : public CCObject {
public:
    CCString() = default;
    CCString(const char* str);         // NOLINT(google-explicit-constructor): strings convert freely
    CCString(const std::string& str);  // NOLINT(google-explicit-constructor)
    // Same text, new object (fresh id, count 1).
    CCString(const CCString& str);
    ~CCString() override = default;

    // Assigns the text only; this object's id and count stay.
    CCString& operator=(const CCString& other);

    static CCString* create(const std::string& str);
    // Formats with printf rules; the text is cut to kMaxStringLen - 1 bytes.
    static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The bytes up to the first zero byte (or all nLen of them); null for null bytes.
    static CCString* createWithData(const unsigned char* pData, unsigned long nLen);
    // The whole file as text; null when it cannot be read.
    static CCString* createWithContentsOfFile(const char* pszFileName);

    // Replaces the text; false (text unchanged) when the format cannot be applied.
    bool initWithFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool initWithFormatAndValist(const char* format, va_list ap) __attribute__((format(printf, 2, 0)));

    const char* getCString() const { return m_sString.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(m_sString.length()); }
    // strcmp of the text with the argument.
    int compare(const char* str) const;

    // C conversions (atoi/atof): leading blanks skipped, parsing stops at the first misfit; 0 for
    // an empty text or one without a number.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False only for "", "0" and "false" (case-sensitive).
    bool boolValue() const;

    // True for a CCString with the same bytes.
    bool isEqual(const CCObject* pObject) override;
    // A new string of this text; the zone is ignored.
    CCObject* copyWithZone(CCZone* pZone) override;
    void acceptVisitor(CCDataVisitor& visitor) override;

    // Limit of a formatted text, terminator included.
    static constexpr size_t kMaxStringLen = 100 * 1024;

    std::string m_sString;
};

}  // namespace tarra
