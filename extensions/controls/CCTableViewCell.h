// A cell of a table view: a node that knows the index it shows.
#pragma once

#include "controls/CCArrayForObjectSorting.h"
#include "scene/CCNode.h"

namespace tarra::extension {

class CCTableViewCell : public CCNode, public CCSortableObject {
public:
    CCTableViewCell() = default;

    unsigned int getIdx() { return m_uIdx; }
    void setIdx(unsigned int idx) { m_uIdx = idx; }
    // Marks the cell as showing no index.
    void reset() { m_uIdx = CC_INVALID_INDEX; }

    void setObjectID(unsigned int idx) override { m_uIdx = idx; }
    unsigned int getObjectID() override { return m_uIdx; }

private:
    unsigned int m_uIdx = CC_INVALID_INDEX;
};

}  // namespace tarra::extension
