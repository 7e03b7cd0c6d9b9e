/*
 * Splits the picture apart, swaps the scenes when the split is complete and closes it again, all
 * as one sequence eased in and out at rate 3; subclasses change only the split through action.
 */
#include "transitions/CCTransitionSplitCols.h"

#include "actions/CCCallFunc.h"
#include "actions/CCEaseInOut.h"
#include "actions/CCSequence.h"
#include "effects/CCSplitCols.h"
#include "effects/CCStopGrid.h"

namespace tarra {

CCTransitionSplitCols* CCTransitionSplitCols::create(float t, CCScene* scene) {
    return ccCreateTransition<CCTransitionSplitCols>(t, scene);
}

CCActionInterval* CCTransitionSplitCols::easeActionWithAction(CCActionInterval* action) {
    return CCEaseInOut::create(action, 3.0f);
}

void CCTransitionSplitCols::onEnter() {
    CCTransitionScene::onEnter();
    // The incoming scene stays hidden until hideOutShowIn runs at the midpoint.
    m_pInScene->setVisible(false);

    // The transition itself runs the effect, so its grid captures whichever scene it draws.
    CCActionInterval* split = action();
    // The split and its reverse each last m_fDuration / 2, so together they fill the whole
    // duration.
    CCActionInterval* seq = CCSequence::create(
        split, CCCallFunc::create(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
        split->reverse(), nullptr);
    // finish runs before CCStopGrid, which is the last step of the sequence.
    runAction(CCSequence::create(easeActionWithAction(seq),
                                 CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)),
                                 CCStopGrid::create(), nullptr));
}

CCActionInterval* CCTransitionSplitCols::action() { return CCSplitCols::create(m_fDuration / 2.0f, 3); }

}  // namespace tarra
