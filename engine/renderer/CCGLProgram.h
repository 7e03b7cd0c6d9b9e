// One linked GL shader program: engine header prepended to every source, attributes bound before
// linking, the eight standard uniforms, and a per-location cache of the last values sent.
#pragma once

#include "base/CCObject.h"
#include "renderer/CCGL.h"

struct _hashUniformEntry;

namespace tarra {

enum {
    kCCUniformPMatrix,
    kCCUniformMVMatrix,
    kCCUniformMVPMatrix,
    kCCUniformTime,
    kCCUniformSinTime,
    kCCUniformCosTime,
    kCCUniformRandom01,
    kCCUniformSampler,
    kCCUniform_MAX,
};

#define kCCShader_PositionTextureColor "ShaderPositionTextureColor"
#define kCCShader_PositionTextureColorAlphaTest "ShaderPositionTextureColorAlphaTest"
#define kCCShader_PositionColor "ShaderPositionColor"
#define kCCShader_PositionTexture "ShaderPositionTexture"
#define kCCShader_PositionTexture_uColor "ShaderPositionTexture_uColor"
#define kCCShader_PositionTextureA8Color "ShaderPositionTextureA8Color"
#define kCCShader_Position_uColor "ShaderPosition_uColor"
#define kCCShader_PositionLengthTexureColor "ShaderPositionLengthTextureColor"
#define kCCShader_ControlSwitch "Shader_ControlSwitch"

#define kCCUniformPMatrix_s "CC_PMatrix"
#define kCCUniformMVMatrix_s "CC_MVMatrix"
#define kCCUniformMVPMatrix_s "CC_MVPMatrix"
#define kCCUniformTime_s "CC_Time"
#define kCCUniformSinTime_s "CC_SinTime"
#define kCCUniformCosTime_s "CC_CosTime"
#define kCCUniformRandom01_s "CC_Random01"
#define kCCUniformSampler_s "CC_Texture0"
#define kCCUniformAlphaTestValue "CC_alpha_value"

#define kCCAttributeNameColor "a_color"
#define kCCAttributeNamePosition "a_position"
#define kCCAttributeNameTexCoord "a_texCoord"

class CCGLProgram : public CCObject {
public:
    CCGLProgram();
    ~CCGLProgram() override;

    bool initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    bool initWithVertexShaderFilename(const char* vShaderFilename, const char* fShaderFilename);

    // Effective only before link().
    void addAttribute(const char* attributeName, GLuint index);
    // Compile and link logs go to the log when a stage or the link fails; the result stays true
    // for a failed link (its uniforms then all resolve to -1 and draw nothing).
    bool link();
    void updateUniforms();

    GLint getUniformLocationForName(const char* name);
    void use();

    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith2i(GLint location, GLint i1, GLint i2);
    void setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3);
    void setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4);
    void setUniformLocationWith2iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith3iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith4iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith2fv(GLint location, GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith3fv(GLint location, GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith4fv(GLint location, GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWithMatrix4fv(GLint location, GLfloat* matrixArray, unsigned int numberOfMatrices);

    // Projection, model-view and their product from the matrix stacks; time and random values
    // when the program uses them. The program must be in use.
    void setUniformsForBuiltins();

    // Forgets the GL objects without deleting them (after the context lost them).
    void reset();

    const char* vertexShaderLog();
    const char* fragmentShaderLog();
    const char* programLog();
    const char* description();

    GLuint getProgram() const { return m_uProgram; }
    GLint getUniformLocation(int slot) const { return m_uUniforms[slot]; }
    bool usesTime() const { return m_bUsesTime; }

    // True when the bytes differ from those last sent to the location (and remembers them).
    bool updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes);

private:
    CCGLProgram(const CCGLProgram&) = delete;
    CCGLProgram& operator=(const CCGLProgram&) = delete;

    bool compileShader(GLuint* shader, GLenum type, const GLchar* source);
    const char* logForOpenGLObject(GLuint object, bool isProgram);
    void freeUniformCache();

    GLuint m_uProgram = 0;
    GLuint m_uVertShader = 0;
    GLuint m_uFragShader = 0;
    GLint m_uUniforms[kCCUniform_MAX] = {0, 0, 0, 0, 0, 0, 0, 0};
    _hashUniformEntry* m_pHashForUniforms = nullptr;
    bool m_bUsesTime = false;
};

}  // namespace tarra
