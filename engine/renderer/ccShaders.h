// GLSL sources of the built-in programs. Each is compiled behind the engine's uniform header.
#pragma once

namespace tarra {

// Fragment and vertex sources come in pairs named after their program;
// ccPositionTextureColorAlphaTest and ccExSwitchMask have only a fragment source here.
extern const char* const ccPosition_uColor_frag;
extern const char* const ccPosition_uColor_vert;

extern const char* const ccPositionColor_frag;
extern const char* const ccPositionColor_vert;

extern const char* const ccPositionTexture_frag;
extern const char* const ccPositionTexture_vert;

extern const char* const ccPositionTextureA8Color_frag;
extern const char* const ccPositionTextureA8Color_vert;

extern const char* const ccPositionTextureColor_frag;
extern const char* const ccPositionTextureColor_vert;

extern const char* const ccPositionTextureColorAlphaTest_frag;

extern const char* const ccPositionTexture_uColor_frag;
extern const char* const ccPositionTexture_uColor_vert;

extern const char* const ccPositionColorLengthTexture_frag;
extern const char* const ccPositionColorLengthTexture_vert;

extern const char* const ccExSwitchMask_frag;

}  // namespace tarra
