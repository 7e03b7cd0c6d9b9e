/*
 * Builds the nine built-in GL programs from a table indexed by shader type and keeps them, with
 * any programs added later, in a dictionary keyed by name. The shared instance is created and
 * filled on the first call to sharedShaderCache. Each program gets its sources, then its attribute
 * bindings, then is linked and has its uniforms resolved, in that order. reloadDefaultShaders
 * reruns the same steps on the existing objects, so pointers held elsewhere stay usable.
 */
#include "renderer/CCShaderCache.h"

#include "base/CCDictionary.h"
#include "renderer/CCGLProgram.h"
#include "renderer/ccShaders.h"

namespace tarra {

namespace {

// The order here must match kShaderKeys and kBuiltInPrograms, which are both indexed by these
// values; kCCShaderType_MAX sizes both arrays and bounds the load loop.
enum {
    kCCShaderType_PositionTextureColor,
    kCCShaderType_PositionTextureColorAlphaTest,
    kCCShaderType_PositionColor,
    kCCShaderType_PositionTexture,
    kCCShaderType_PositionTexture_uColor,
    kCCShaderType_PositionTextureA8Color,
    kCCShaderType_Position_uColor,
    kCCShaderType_PositionLengthTexureColor,
    kCCShaderType_ControlSwitch,
    kCCShaderType_MAX,
};

const char* const kShaderKeys[kCCShaderType_MAX] = {
    kCCShader_PositionTextureColor, kCCShader_PositionTextureColorAlphaTest, kCCShader_PositionColor,
    kCCShader_PositionTexture,      kCCShader_PositionTexture_uColor,        kCCShader_PositionTextureA8Color,
    kCCShader_Position_uColor,      kCCShader_PositionLengthTexureColor,     kCCShader_ControlSwitch,
};

// Null until the first sharedShaderCache call, and null again after purgeSharedShaderCache.
CCShaderCache* s_sharedShaderCache = nullptr;

struct Attribute {
    const char* name;
    GLuint index;
};

// Sources by address: the source pointers are constants of another translation unit.
struct BuiltInProgram {
    const char* const* vertex;
    const char* const* fragment;
    Attribute attributes[3];  // bound in this order; a null name ends the list
};

constexpr Attribute kPosition = {kCCAttributeNamePosition, kCCVertexAttrib_Position};
constexpr Attribute kColor = {kCCAttributeNameColor, kCCVertexAttrib_Color};
constexpr Attribute kTexCoord = {kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords};

// One row per type, in enum order. The alpha-test and switch-mask rows reuse the
// position-texture-colour vertex shader with a different fragment shader. The length-texture row
// binds the lowercase name a_texcoord to the texture-coordinate index and binds colour after it.
const BuiltInProgram kBuiltInPrograms[kCCShaderType_MAX] = {
    {&ccPositionTextureColor_vert, &ccPositionTextureColor_frag, {kPosition, kColor, kTexCoord}},
    {&ccPositionTextureColor_vert, &ccPositionTextureColorAlphaTest_frag, {kPosition, kColor, kTexCoord}},
    {&ccPositionColor_vert, &ccPositionColor_frag, {kPosition, kColor, {}}},
    {&ccPositionTexture_vert, &ccPositionTexture_frag, {kPosition, kTexCoord, {}}},
    {&ccPositionTexture_uColor_vert, &ccPositionTexture_uColor_frag, {kPosition, kTexCoord, {}}},
    {&ccPositionTextureA8Color_vert, &ccPositionTextureA8Color_frag, {kPosition, kColor, kTexCoord}},
    {&ccPosition_uColor_vert, &ccPosition_uColor_frag, {kPosition, {}, {}}},
    {&ccPositionColorLengthTexture_vert,
     &ccPositionColorLengthTexture_frag,
     {kPosition, {"a_texcoord", kCCVertexAttrib_TexCoords}, kColor}},
    {&ccPositionTextureColor_vert, &ccExSwitchMask_frag, {kPosition, kColor, kTexCoord}},
};

}  // namespace

CCShaderCache::CCShaderCache() = default;

CCShaderCache::~CCShaderCache() { CC_SAFE_RELEASE(m_pPrograms); }

CCShaderCache* CCShaderCache::sharedShaderCache() {
    if (!s_sharedShaderCache) {
        s_sharedShaderCache = new CCShaderCache();
        s_sharedShaderCache->init();
    }
    return s_sharedShaderCache;
}

// Clears the pointer as well, so a later sharedShaderCache call builds a fresh cache with newly
// compiled programs.
void CCShaderCache::purgeSharedShaderCache() { CC_SAFE_RELEASE_NULL(s_sharedShaderCache); }

bool CCShaderCache::init() {
    m_pPrograms = new CCDictionary();
    loadDefaultShaders();
    return true;
}

void CCShaderCache::loadDefaultShaders() {
    // Desktop GL ignores gl_PointSize unless asked; the point primitives size points through it.
    glEnable(GL_PROGRAM_POINT_SIZE);
    for (int type = 0; type < kCCShaderType_MAX; ++type) {
        CCGLProgram* program = new CCGLProgram();
        loadDefaultShader(program, type);
        m_pPrograms->setObject(program, kShaderKeys[type]);
        program->release();
    }
}

void CCShaderCache::reloadDefaultShaders() {
    // The switch-control program is not rebuilt.
    for (int type = 0; type < kCCShaderType_ControlSwitch; ++type) {
        // A missing key is skipped, not recreated. reset drops the stale GL names first, so
        // loadDefaultShader builds new ones inside the same object.
        CCGLProgram* program = programForKey(kShaderKeys[type]);
        if (!program) continue;
        program->reset();
        loadDefaultShader(program, type);
    }
}

// Out-of-range types are ignored. Attributes are bound after the sources are set but before link,
// the only point where addAttribute takes effect. Uniform locations are read only once linking is
// done.
void CCShaderCache::loadDefaultShader(CCGLProgram* p, int type) {
    if (type < 0 || type >= kCCShaderType_MAX) return;
    const BuiltInProgram& built = kBuiltInPrograms[type];
    p->initWithVertexShaderByteArray(*built.vertex, *built.fragment);
    for (const Attribute& attribute : built.attributes) {
        if (attribute.name) p->addAttribute(attribute.name, attribute.index);
    }
    p->link();
    p->updateUniforms();
}

CCGLProgram* CCShaderCache::programForKey(const char* key) {
    return key ? static_cast<CCGLProgram*>(m_pPrograms->objectForKey(key)) : nullptr;
}

// A null program or a null key does nothing.
void CCShaderCache::addProgram(CCGLProgram* program, const char* key) {
    if (program && key) m_pPrograms->setObject(program, key);
}

}  // namespace tarra
