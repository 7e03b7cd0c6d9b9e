/*
 * Wraps one GL program. It compiles the vertex and fragment stages from text or files, each
 * prefixed with a header that declares the engine's built-in uniforms, and attaches them; link
 * then deletes the stage objects. updateUniforms looks up the built-in locations, and
 * setUniformsForBuiltins feeds them the current matrices, time and random values. Every uniform
 * setter goes through a per-program cache keyed by location, so a value equal to the one last sent
 * is not sent to GL again. addAttribute must come between init and link, because bound attribute
 * locations only take effect when the program links.
 */
#include "renderer/CCGLProgram.h"

#include <uthash.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/CCString.h"
#include "director/CCDirector.h"
#include "math/GL/matrix.h"
#include "math/mat4.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "renderer/ccGLStateCache.h"

// One cached uniform value. The size is kept so that a location later set with more bytes
// grows its copy instead of overflowing it.
struct _hashUniformEntry {
    GLint location;
    unsigned int bytes;
    // This is a malloc'd copy of the last value sent, bytes long, and it is freed together with
    // the entry.
    void* value;
    UT_hash_handle hh;
};

namespace tarra {

namespace {

// The header is placed before each stage's own source, so shaders can use these uniforms without
// declaring them.
const char kShaderHeader[] =
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "uniform vec4 CC_Time;\n"
    "uniform vec4 CC_SinTime;\n"
    "uniform vec4 CC_CosTime;\n"
    "uniform vec4 CC_Random01;\n"
    "//CC INCLUDES END\n\n";

// The array is indexed by the kCCUniform constants, so its order must match theirs; updateUniforms
// looks each name up in this order.
const char* const kUniformNames[kCCUniform_MAX] = {
    kCCUniformPMatrix_s, kCCUniformMVMatrix_s, kCCUniformMVPMatrix_s, kCCUniformTime_s,
    kCCUniformSinTime_s, kCCUniformCosTime_s,  kCCUniformRandom01_s,  kCCUniformSampler_s,
};

// The whole file as an autoreleased string; null when it cannot be read (that stage is skipped).
CCString* shaderSourceFromFile(const char* filename) {
    if (!filename) return nullptr;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    unsigned long long size = 0;
    unsigned char* data = files->getFileData(files->fullPathForFilename(filename).c_str(), "rb", &size);
    if (!data) {
        CCLog("CCGLProgram: cannot read shader %s", filename);
        return nullptr;
    }
    CCString* source = CCString::createWithData(data, static_cast<unsigned long>(size));
    delete[] data;
    return source;
}

}  // namespace

CCGLProgram::CCGLProgram() = default;

CCGLProgram::~CCGLProgram() {
    // Shaders are still here only when a stage failed to compile and link never ran.
    if (m_uVertShader) glDeleteShader(m_uVertShader);
    if (m_uFragShader) glDeleteShader(m_uFragShader);
    if (m_uProgram) ccGLDeleteProgram(m_uProgram);
    freeUniformCache();
}

void CCGLProgram::freeUniformCache() {
    _hashUniformEntry* entry = nullptr;
    _hashUniformEntry* tmp = nullptr;
    // HASH_ITER keeps the next entry in tmp, so the current one can be removed and freed during
    // the walk.
    HASH_ITER(hh, m_pHashForUniforms, entry, tmp) {
        HASH_DEL(m_pHashForUniforms, entry);
        std::free(entry->value);
        std::free(entry);
    }
    m_pHashForUniforms = nullptr;
}

bool CCGLProgram::initWithVertexShaderByteArray(const GLchar* vShaderByteArray,
                                                const GLchar* fShaderByteArray) {
    // The program object is made even when a stage fails below, and it is then left for the
    // destructor to delete.
    m_uProgram = glCreateProgram();
    m_uVertShader = m_uFragShader = 0;
    // A null source skips that stage. A stage that fails keeps its shader handle, so
    // vertexShaderLog or fragmentShaderLog can still read its log.
    if (vShaderByteArray && !compileShader(&m_uVertShader, GL_VERTEX_SHADER, vShaderByteArray)) {
        CCLog("CCGLProgram: vertex shader failed to compile: %s", vertexShaderLog() ? vertexShaderLog() : "");
        return false;
    }
    if (fShaderByteArray && !compileShader(&m_uFragShader, GL_FRAGMENT_SHADER, fShaderByteArray)) {
        CCLog("CCGLProgram: fragment shader failed to compile: %s",
              fragmentShaderLog() ? fragmentShaderLog() : "");
        return false;
    }
    if (m_uVertShader) glAttachShader(m_uProgram, m_uVertShader);
    if (m_uFragShader) glAttachShader(m_uProgram, m_uFragShader);
    m_pHashForUniforms = nullptr;
    return true;
}

bool CCGLProgram::initWithVertexShaderFilename(const char* vShaderFilename, const char* fShaderFilename) {
    CCString* vSource = shaderSourceFromFile(vShaderFilename);
    CCString* fSource = shaderSourceFromFile(fShaderFilename);
    // A file that cannot be read gives null, which skips its stage instead of failing the whole
    // init.
    return initWithVertexShaderByteArray(vSource ? vSource->getCString() : nullptr,
                                         fSource ? fSource->getCString() : nullptr);
}

bool CCGLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source) {
    if (!source) return false;
    // The header comes first, so the stage's code sees the built-in declarations. glShaderSource
    // joins the two strings in order, and with null lengths both must be null-terminated.
    const GLchar* sources[] = {kShaderHeader, source};
    *shader = glCreateShader(type);
    glShaderSource(*shader, 2, sources, nullptr);
    glCompileShader(*shader);
    GLint status = 0;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    return status == GL_TRUE;
}

void CCGLProgram::addAttribute(const char* attributeName, GLuint index) {
    // The binding takes effect only at the next link, so this must be called between init and
    // link.
    glBindAttribLocation(m_uProgram, index, attributeName);
}

bool CCGLProgram::link() {
    glLinkProgram(m_uProgram);
    // The stage objects are deleted right after linking. Their handles are zeroed so the
    // destructor does not delete them a second time.
    if (m_uVertShader) glDeleteShader(m_uVertShader);
    if (m_uFragShader) glDeleteShader(m_uFragShader);
    m_uVertShader = m_uFragShader = 0;
    GLint status = GL_TRUE;
    glGetProgramiv(m_uProgram, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        const char* log = programLog();
        CCLog("CCGLProgram: program %u failed to link: %s", m_uProgram, log ? log : "");
    }
    return true;
}

void CCGLProgram::updateUniforms() {
    for (int i = 0; i < kCCUniform_MAX; ++i)
        m_uUniforms[i] = glGetUniformLocation(m_uProgram, kUniformNames[i]);
    // setUniformsForBuiltins computes time values only when at least one of the three time
    // uniforms is present.
    m_bUsesTime = m_uUniforms[kCCUniformTime] != -1 || m_uUniforms[kCCUniformSinTime] != -1 ||
                  m_uUniforms[kCCUniformCosTime] != -1;
    // glUniform sets a value on the program currently in use, so the program is made current
    // before the sampler is set to texture unit 0.
    use();
    setUniformLocationWith1i(m_uUniforms[kCCUniformSampler], 0);
}

GLint CCGLProgram::getUniformLocationForName(const char* name) {
    return name ? glGetUniformLocation(m_uProgram, name) : -1;
}

void CCGLProgram::use() { ccGLUseProgram(m_uProgram); }

// The return value says whether the value must be sent to GL: false for a negative location or an
// unchanged value, true otherwise.
bool CCGLProgram::updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes) {
    if (location < 0) return false;
    _hashUniformEntry* element = nullptr;
    HASH_FIND_INT(m_pHashForUniforms, &location, element);
    if (element) {
        // Example: setting location 3 to 0.5f twice adds the entry and sends the value the first
        // time; the second time it finds 4 equal bytes and sends nothing.
        if (element->bytes == bytes && std::memcmp(element->value, data, bytes) == 0) return false;
        // A different size, as from a call with another count n, resizes the stored copy first.
        if (element->bytes != bytes) {
            void* grown = std::realloc(element->value, bytes);
            // If the copy cannot grow, the value is still sent but the cache keeps its old bytes,
            // so a later identical value is sent again too.
            if (!grown) return true;
            element->value = grown;
            element->bytes = bytes;
        }
        std::memcpy(element->value, data, bytes);
        return true;
    }
    element = static_cast<_hashUniformEntry*>(std::malloc(sizeof(_hashUniformEntry)));
    void* value = std::malloc(bytes);
    if (!element || !value) {
        std::free(element);
        std::free(value);
        return true;
    }
    element->location = location;
    element->bytes = bytes;
    element->value = value;
    std::memcpy(value, data, bytes);
    HASH_ADD_INT(m_pHashForUniforms, location, element);
    return true;
}

void CCGLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
    if (updateUniformLocation(location, &i1, sizeof(i1))) glUniform1i(location, i1);
}

void CCGLProgram::setUniformLocationWith2i(GLint location, GLint i1, GLint i2) {
    GLint v[2] = {i1, i2};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform2i(location, i1, i2);
}

void CCGLProgram::setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3) {
    GLint v[3] = {i1, i2, i3};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform3i(location, i1, i2, i3);
}

void CCGLProgram::setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4) {
    GLint v[4] = {i1, i2, i3, i4};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform4i(location, i1, i2, i3, i4);
}

void CCGLProgram::setUniformLocationWith2iv(GLint location, GLint* ints, unsigned int n) {
    // The byte count is the component count times n: for example, 3 ivec2 values cache 2 * 3 * 4 =
    // 24 bytes.
    if (updateUniformLocation(location, ints, sizeof(GLint) * 2 * n))
        glUniform2iv(location, GLsizei(n), ints);
}

void CCGLProgram::setUniformLocationWith3iv(GLint location, GLint* ints, unsigned int n) {
    if (updateUniformLocation(location, ints, sizeof(GLint) * 3 * n))
        glUniform3iv(location, GLsizei(n), ints);
}

void CCGLProgram::setUniformLocationWith4iv(GLint location, GLint* ints, unsigned int n) {
    if (updateUniformLocation(location, ints, sizeof(GLint) * 4 * n))
        glUniform4iv(location, GLsizei(n), ints);
}

void CCGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) {
    if (updateUniformLocation(location, &f1, sizeof(f1))) glUniform1f(location, f1);
}

void CCGLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2) {
    GLfloat v[2] = {f1, f2};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform2f(location, f1, f2);
}

void CCGLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3) {
    GLfloat v[3] = {f1, f2, f3};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform3f(location, f1, f2, f3);
}

void CCGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4) {
    GLfloat v[4] = {f1, f2, f3, f4};
    if (updateUniformLocation(location, v, sizeof(v))) glUniform4f(location, f1, f2, f3, f4);
}

void CCGLProgram::setUniformLocationWith2fv(GLint location, GLfloat* floats, unsigned int n) {
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 2 * n))
        glUniform2fv(location, GLsizei(n), floats);
}

void CCGLProgram::setUniformLocationWith3fv(GLint location, GLfloat* floats, unsigned int n) {
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 3 * n))
        glUniform3fv(location, GLsizei(n), floats);
}

void CCGLProgram::setUniformLocationWith4fv(GLint location, GLfloat* floats, unsigned int n) {
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 4 * n))
        glUniform4fv(location, GLsizei(n), floats);
}

void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, GLfloat* matrices, unsigned int n) {
    if (updateUniformLocation(location, matrices, sizeof(GLfloat) * 16 * n)) {
        glUniformMatrix4fv(location, GLsizei(n), GL_FALSE, matrices);
    }
}

void CCGLProgram::setUniformsForBuiltins() {
    kmMat4 matrixP;
    kmMat4 matrixMV;
    kmMat4 matrixMVP;
    kmGLGetMatrix(KM_GL_PROJECTION, &matrixP);
    kmGLGetMatrix(KM_GL_MODELVIEW, &matrixMV);
    // The product is MVP = projection * model-view, so vertices are multiplied by the model-view
    // first.
    kmMat4Multiply(&matrixMVP, &matrixP, &matrixMV);

    // These are sent on each call, but the cache skips a matrix whose 64 bytes have not changed
    // since the last one.
    setUniformLocationWithMatrix4fv(m_uUniforms[kCCUniformPMatrix], matrixP.mat, 1);
    setUniformLocationWithMatrix4fv(m_uUniforms[kCCUniformMVMatrix], matrixMV.mat, 1);
    setUniformLocationWithMatrix4fv(m_uUniforms[kCCUniformMVPMatrix], matrixMVP.mat, 1);

    if (m_bUsesTime) {
        CCDirector* director = CCDirector::sharedDirector();
        // Frame-based time: advances by one animation interval per drawn frame.
        const float time = float(double(director->getTotalFrames()) * director->getAnimationInterval());
        setUniformLocationWith4f(m_uUniforms[kCCUniformTime], float(time / 10.0), time, time * 2, time * 4);
        setUniformLocationWith4f(m_uUniforms[kCCUniformSinTime], float(time / 8.0), float(time / 4.0),
                                 float(time / 2.0), sinf(time));
        setUniformLocationWith4f(m_uUniforms[kCCUniformCosTime], float(time / 8.0), float(time / 4.0),
                                 float(time / 2.0), cosf(time));
    }
    if (m_uUniforms[kCCUniformRandom01] != -1) {
        // rand() divided by 2^31 lies in [0, 1) with glibc's RAND_MAX of 2^31 - 1. Because each
        // call makes new values, the cache seldom skips this uniform.
        const float r1 = float(std::rand()) / 2147483648.0f;
        const float r2 = float(std::rand()) / 2147483648.0f;
        const float r3 = float(std::rand()) / 2147483648.0f;
        const float r4 = float(std::rand()) / 2147483648.0f;
        setUniformLocationWith4f(m_uUniforms[kCCUniformRandom01], r1, r2, r3, r4);
    }
}

void CCGLProgram::reset() {
    // The GL names are forgotten, not deleted, so the destructor leaves those objects alone.
    // Dropping the cache makes every later value be sent to GL again.
    m_uVertShader = m_uFragShader = 0;
    std::memset(m_uUniforms, 0, sizeof(m_uUniforms));
    m_uProgram = 0;
    freeUniformCache();
}

const char* CCGLProgram::logForOpenGLObject(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length < 1) return nullptr;
    std::string text(size_t(length), '\0');
    GLsizei written = 0;
    if (isProgram) {
        glGetProgramInfoLog(object, length, &written, &text[0]);
    } else {
        glGetShaderInfoLog(object, length, &written, &text[0]);
    }
    // The reported length counts the terminating null and written does not, so trimming to written
    // drops it: a length of 42 leaves 41 characters.
    text.resize(size_t(written));
    // The returned pointer belongs to the CCString made here and lives only as long as that
    // string.
    return CCString::create(text)->getCString();
}

const char* CCGLProgram::vertexShaderLog() { return logForOpenGLObject(m_uVertShader, false); }

const char* CCGLProgram::fragmentShaderLog() { return logForOpenGLObject(m_uFragShader, false); }

const char* CCGLProgram::programLog() { return logForOpenGLObject(m_uProgram, true); }

const char* CCGLProgram::description() {
    return CCString::createWithFormat(
               "<CCGLProgram = %08zX | Program = %i, VertexShader = %i, FragmentShader = %i>",
               reinterpret_cast<size_t>(this), m_uProgram, m_uVertShader, m_uFragShader)
        ->getCString();
}

}  // namespace tarra
