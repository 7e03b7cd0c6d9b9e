// A grid action drawing through a CCGrid3D: its subclasses move shared vertices.
#pragma once

#include "effects/CCGridAction.h"
#include "renderer/ccTypes.h"

namespace tarra {

class CCGrid3D;

class CCGrid3DAction : public CCGridAction {
public:
    static CCGrid3DAction* create(float duration, const CCSize& gridSize);

    CCObject* copyWithZone(CCZone* zone) override;
    CCGridBase* getGrid() override;

    // The vertex at a grid position of the target grid's current or rest mesh; a zero vertex
    // when the target no longer holds a grid this action works on.
    ccVertex3F vertex(const CCPoint& position);
    ccVertex3F originalVertex(const CCPoint& position);
    void setVertex(const CCPoint& position, const ccVertex3F& vertex);

protected:
    bool canWorkOn(CCGridBase* grid) const override;
    CCGrid3D* targetGrid() const;
};

}  // namespace tarra
