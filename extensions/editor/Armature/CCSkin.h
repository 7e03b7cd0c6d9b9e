#pragma once

#include <string>

#include "sprites/CCSprite.h"

namespace tarra {
namespace extension {

class CCArmature;
class CCBaseData;
class CCBone;

// The sprite display of a bone: placed by its skin data relative to the bone, and writing its quad
// into the armature's texture atlas instead of drawing itself.
class CCSkin : public CCSprite {
public:
    static CCSkin* create();
    static CCSkin* create(const char* fileName);
    static CCSkin* createWithSpriteFrameName(const char* frameName);
    CCSkin();
    ~CCSkin() override;

    bool initWithSpriteFrameName(const char* frameName) override;
    bool initWithFile(const char* fileName) override;
    using CCSprite::initWithFile;

    void updateArmatureTransform();
    void updateTransform() override;
    CCAffineTransform nodeToWorldTransform() override;
    CCAffineTransform nodeToWorldTransformAR();

    virtual void setSkinData(const CCBaseData& data);
    virtual const CCBaseData& getSkinData();
    virtual void setBone(CCBone* bone);
    virtual CCBone* getBone() { return m_bone; }
    virtual std::string getDisplayName() { return m_displayName; }
    CCArmature* getArmature() { return m_armature; }

private:
    CCBaseData* m_skinData;
    CCBone* m_bone = nullptr;
    CCArmature* m_armature = nullptr;
    CCAffineTransform m_skinTransform;
    std::string m_displayName;
};

}  // namespace extension
}  // namespace tarra
