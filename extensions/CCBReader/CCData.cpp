/*
 * Copies the caller's bytes into an owned buffer. Null input yields size zero but still a one-byte
 * allocation, so getBytes never returns null.
 */
#include "CCBReader/CCData.h"

#include <cstring>

namespace tarra::extension {

CCData::CCData(const unsigned char* bytes, uint64_t size) : m_nSize(bytes ? size : 0) {
    m_pBytes = new unsigned char[m_nSize > 0 ? m_nSize : 1];
    if (m_nSize > 0) std::memcpy(m_pBytes, bytes, m_nSize);
}

CCData::CCData(CCData* other) : CCData(other ? other->m_pBytes : nullptr, other ? other->m_nSize : 0) {}

CCData::~CCData() { delete[] m_pBytes; }

}  // namespace tarra::extension
