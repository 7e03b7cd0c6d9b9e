// Reading a particle system from a property list: every emitter parameter, the capacity and the
// texture, named or embedded as a compressed, base64-encoded image file.
#include <string>

#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "particles/CCParticleSystem.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "platform/ZipUtils.h"
#include "platform/base64.h"
#include "renderer/CCTextureCache.h"
#include "sprites/ccResourceName.h"

namespace tarra {

namespace {

// The list's values arrive as text; absent keys read as empty text.
class PlistValues {
public:
    PlistValues(CCDictionary* dictionary) : m_dictionary(dictionary) {}
    int integer(const char* key) const { return m_dictionary->valueForKey(key)->intValue(); }
    float number(const char* key) const { return m_dictionary->valueForKey(key)->floatValue(); }
    bool flag(const char* key) const { return m_dictionary->valueForKey(key)->boolValue(); }
    const char* text(const char* key) const { return m_dictionary->valueForKey(key)->getCString(); }
    ccColor4F color(const char* red, const char* green, const char* blue, const char* alpha) const {
        return {number(red), number(green), number(blue), number(alpha)};
    }

private:
    CCDictionary* m_dictionary;
};

// Name of the list for log lines.
const char* listName(const std::string& plistFile) {
    return plistFile.empty() ? "particle dictionary" : plistFile.c_str();
}

// The texture name resolved against the list's folder: a name in another folder is taken from the
// list's folder instead.
std::string resolveTextureName(const std::string& name, const char* dirname) {
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
        // The folder is compared including its trailing slash, so "fx/" does not match a name in
        // "fxa/".
        if (dirname && name.compare(0, slash + 1, dirname) != 0) return dirname + name.substr(slash + 1);
        return name;
    }
    return dirname ? dirname + name : name;
}

}  // namespace

bool CCParticleSystem::initWithFile(const char* plistFile) {
    // Null and empty names are refused before any path lookup.
    if (!plistFile || !*plistFile) {
        CCLog("CCParticleSystem: no particle list named");
        return false;
    }
    CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
    m_sPlistFile = fileUtils->fullPathForFilename(plistFile);
    // This function holds a reference to the dictionary and must release it on every path,
    // including the failure path below.
    CCDictionary* dictionary = CCDictionary::createWithContentsOfFileThreadSafe(m_sPlistFile.c_str());
    // A missing, unreadable or empty list configures nothing: report it instead of an empty system.
    if (!dictionary || dictionary->count() == 0) {
        CCLog("cannot read particle list %s: missing, unreadable or empty", m_sPlistFile.c_str());
        CC_SAFE_RELEASE(dictionary);
        return false;
    }

    const std::string name = plistFile;
    const size_t slash = name.rfind('/');
    // The folder comes from the name as the caller gave it, not from the full path:
    // "fx/smoke.plist" gives "fx/" and "smoke.plist" gives "".
    const std::string dirname = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    // The dictionary is released whether or not initialisation succeeded.
    const bool result = initWithDictionary(dictionary, dirname.c_str());
    dictionary->release();
    return result;
}

bool CCParticleSystem::initWithDictionary(CCDictionary* dictionary) {
    // An empty dirname makes resolveTextureName drop any folder from the texture name.
    return initWithDictionary(dictionary, "");
}

bool CCParticleSystem::initWithDictionary(CCDictionary* dictionary, const char* dirname) {
    // m_sPlistFile is empty when no file was read, so log lines then say "particle dictionary".
    const char* source = listName(m_sPlistFile);
    if (!dictionary) {
        CCLog("%s: no dictionary", source);
        return false;
    }
    const PlistValues values(dictionary);

    // A negative count would wrap to a huge pool; above the quad limit the 16-bit indices wrap.
    const int maxParticles = values.integer("maxParticles");
    if (maxParticles < 0 || unsigned(maxParticles) > kCCParticleMaxQuads) {
        CCLog("%s: maxParticles %d is outside 0 to %u", source, maxParticles, kCCParticleMaxQuads);
        return false;
    }
    // The capacity is applied before any other field is read, and a failure here stops everything
    // else.
    if (!initWithTotalParticles(unsigned(maxParticles))) return false;

    m_fAngle = values.number("angle");
    m_fAngleVar = values.number("angleVariance");
    m_fDuration = values.number("duration");
    // The blend factors are stored as raw integers from the list, with no check against known GL
    // constants.
    m_tBlendFunc.src = GLenum(values.integer("blendFuncSource"));
    m_tBlendFunc.dst = GLenum(values.integer("blendFuncDestination"));
    m_tStartColor = values.color("startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha");
    m_tStartColorVar = values.color("startColorVarianceRed", "startColorVarianceGreen",
                                    "startColorVarianceBlue", "startColorVarianceAlpha");
    m_tEndColor = values.color("finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha");
    m_tEndColorVar = values.color("finishColorVarianceRed", "finishColorVarianceGreen",
                                  "finishColorVarianceBlue", "finishColorVarianceAlpha");
    m_fStartSize = values.number("startParticleSize");
    m_fStartSizeVar = values.number("startParticleSizeVariance");
    m_fEndSize = values.number("finishParticleSize");
    m_fEndSizeVar = values.number("finishParticleSizeVariance");
    const float x = values.number("sourcePositionx");
    const float y = values.number("sourcePositiony");
    setPosition(CCPoint(x, y));
    m_tPosVar = CCPoint(values.number("sourcePositionVariancex"), values.number("sourcePositionVariancey"));
    m_fStartSpin = values.number("rotationStart");
    m_fStartSpinVar = values.number("rotationStartVariance");
    m_fEndSpin = values.number("rotationEnd");
    m_fEndSpinVar = values.number("rotationEndVariance");

    // emitterType is read as an integer. Only the gravity and radius values are accepted; any
    // other value fails the whole initialisation.
    m_nEmitterMode = values.integer("emitterType");
    if (m_nEmitterMode == kCCParticleModeGravity) {
        modeA.gravity = CCPoint(values.number("gravityx"), values.number("gravityy"));
        modeA.speed = values.number("speed");
        modeA.speedVar = values.number("speedVariance");
        modeA.radialAccel = values.number("radialAcceleration");
        modeA.radialAccelVar = values.number("radialAccelVariance");
        modeA.tangentialAccel = values.number("tangentialAcceleration");
        modeA.tangentialAccelVar = values.number("tangentialAccelVariance");
        modeA.rotationIsDir = values.flag("rotationIsDir");
    } else if (m_nEmitterMode == kCCParticleModeRadius) {
        // In radius mode the list's maxRadius is the start radius and minRadius the end radius.
        // The end radius has no variance key, so it is fixed at zero.
        modeB.startRadius = values.number("maxRadius");
        modeB.startRadiusVar = values.number("maxRadiusVariance");
        modeB.endRadius = values.number("minRadius");
        modeB.endRadiusVar = 0.0f;
        modeB.rotatePerSecond = values.number("rotatePerSecond");
        modeB.rotatePerSecondVar = values.number("rotatePerSecondVariance");
    } else {
        CCLog("%s: unknown emitterType %d", source, m_nEmitterMode);
        return false;
    }

    m_fLife = values.number("particleLifespan");
    m_fLifeVar = values.number("particleLifespanVariance");
    // The rate fills the pool once per lifespan. For example, 200 particles with a 2-second
    // lifespan gives 100 per second.
    m_fEmissionRate = float(m_uTotalParticles) / m_fLife;

    // A batch node draws with its own texture.
    if (m_pBatchNode) return true;
    // Opacity premultiplication is switched off only on the standalone path, before the texture is
    // applied.
    m_bOpacityModifyRGB = false;
    return readTexture(dictionary, dirname);
}

bool CCParticleSystem::readTexture(CCDictionary* dictionary, const char* dirname) {
    const PlistValues values(dictionary);
    // An absent key reads as empty text, so fileName is then "" and textureName is the folder
    // alone.
    const std::string fileName = values.text("textureFileName");
    const std::string textureName = resolveTextureName(fileName, dirname);

    // A list without a file name has only the folder as name: nothing to load by name. A name from
    // the list may not lead out of the resource folders; it still keys an embedded image.
    if (!fileName.empty() && ccIsConfinedResourceName(fileName.c_str(), listName(m_sPlistFile))) {
        CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
        // The file utilities' popup setting is turned off only around this lookup and then
        // restored to its previous value, so a failed load still lets the embedded image be tried.
        const bool popup = fileUtils->isPopupNotify();
        fileUtils->setPopupNotify(false);
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureName.c_str());
        fileUtils->setPopupNotify(popup);
        if (texture) {
            setTexture(texture);
            return true;
        }
    }

    const CCString* data = dictionary->valueForKey("textureImageData");
    // With no embedded data and no loaded file, the system still succeeds and simply has no
    // texture.
    if (data->length() == 0) return true;
    // The embedded image is cached under the resolved name, even when that name was refused for
    // loading from disk.
    CCTexture2D* texture = decodeEmbeddedTexture(data->getCString(), textureName);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

// Decodes in three stages: base64 text, then a compressed buffer, then image file bytes, then a
// cached texture. Each buffer is freed with delete[] as soon as the next stage has it. The image
// object is released on both outcomes, and null is returned at the first stage that fails.
CCTexture2D* CCParticleSystem::decodeEmbeddedTexture(const char* base64Text, const std::string& textureName) {
    const char* source = listName(m_sPlistFile);
    const auto* text = reinterpret_cast<const unsigned char*>(base64Text);
    unsigned char* compressed = nullptr;
    const int compressedLength =
        ccBase64Decode(text, unsigned(std::char_traits<char>::length(base64Text)), &compressed);
    // A null buffer or a non-positive length both count as failure; delete[] on null does nothing.
    if (!compressed || compressedLength <= 0) {
        delete[] compressed;
        CCLog("%s: textureImageData is not base64", source);
        return nullptr;
    }
    unsigned char* file = nullptr;
    const int fileLength = ZipUtils::ccInflateMemory(compressed, unsigned(compressedLength), &file);
    delete[] compressed;
    if (!file || fileLength <= 0) {
        delete[] file;
        CCLog("%s: textureImageData does not inflate", source);
        return nullptr;
    }
    CCImage* image = new CCImage();
    const bool decoded = image->initWithImageData(file, fileLength);
    delete[] file;
    CCTexture2D* texture = nullptr;
    if (decoded) {
        // The texture cache stores the texture under textureName, so a later request with the same
        // name gets this texture.
        texture = CCTextureCache::sharedTextureCache()->addImageFromCCImage(image, textureName.c_str());
        if (!texture) CCLog("%s: no texture could be made of textureImageData", source);
    } else {
        CCLog("%s: textureImageData is not a readable image", source);
    }
    image->release();
    return texture;
}

}  // namespace tarra
