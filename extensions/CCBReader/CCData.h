// An owned copy of a byte buffer: the whole of one scene-editor document.
#pragma once

#include <cstdint>

#include "base/CCObject.h"

namespace tarra::extension {

class CCData : public CCObject {
public:
    CCData(const unsigned char* bytes, uint64_t size);
    explicit CCData(CCData* other);
    ~CCData() override;
    CCData(const CCData&) = delete;
    CCData& operator=(const CCData&) = delete;

    unsigned char* getBytes() const { return m_pBytes; }
    uint64_t getSize() const { return m_nSize; }

private:
    unsigned char* m_pBytes = nullptr;
    uint64_t m_nSize = 0;
};

}  // namespace tarra::extension
