/*
 * Draws the frames that VisNullRenderer_cl records, with OpenGL 3.3 core in an SDL window. Each
 * frame handles the window's events, records the draw lists, draws every recorded context into an
 * off-screen frame or into that context's render target, copies the off-screen frame to the window
 * and drops cached GL objects that nothing else holds. Within a scene the order is shadow map,
 * opaque surfaces, blob shadows, blended surfaces, lines, then the 2D items. Resources owns the GL
 * objects and makes meshes, textures and pass programs at first use. Its methods share one GL
 * state and rely on what earlier ones leave, such as blending off and depth writes on, so changing
 * their order needs care.
 */
#include <platform/core/render/VisGLRenderer_cl.h>

#include <platform/base/VFileStream.h>
#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/input/SDLInputTranslator.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/render/VCompiledShaderPass.h>
#include <platform/core/render/VCompiledTechnique.h>
#include <platform/core/render/VisFontResourceManager_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
#include <platform/core/render/VisShaderSet_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/windows/Window.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace {

// Number of matrices DrawSubmesh uploads as "uBones". GetMesh limits joint indices to kMaxBones -
// 1, so with a skeleton of 150 bones the vertices of joints 127 to 149 all follow bone 127. A mesh
// shader that skins needs an array this long, as indices up to 127 reach it.
constexpr int kMaxBones = 128;
// Length of the point light arrays in SetLights, which uploads them whole together with the count
// in use. With more lights than this, the first ones in the world's list win, whatever their
// distance.
constexpr int kMaxPointLights = 8;
// The ambient light while no light-map pass has written its shared "AmbientColor".
constexpr float kDefaultAmbient = 0.3f;

// The element of row r and column c is m[c * 4 + r], so a translation sits in m[12] to m[14]. A
// new matrix is the identity, which lets callers write just the elements that differ.
struct Mat4 {
    // Column-major, as OpenGL takes it.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // The right operand acts first on a column vector: projection * view takes a point through the
    // view and then through the projection.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float f = 0.0f;
                for (int k = 0; k < 4; ++k)
                    f += m[k * 4 + row] * o.m[c * 4 + k];
                r.m[c * 4 + row] = f;
            }
        return r;
    }
};

// Rotation (rows stored), scaling per axis, then translation.
Mat4 Placement(const VisMatrix3x3_cl& rotation, const VisVector_cl& position, const VisVector_cl& scaling) {
    // Each column of the rotation is multiplied by one scaling component, so the scaling acts
    // along the model's own axes before the rotation. Scaling (2, 1, 1) doubles column 0 and
    // leaves the others alone. The bottom row stays that of the identity.
    Mat4 r;
    const float s[3] = {scaling.x, scaling.y, scaling.z};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.m[c * 4 + row] = rotation(row, c) * s[c];
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

// The position is kept beside the matrix because SetLights uploads it and Draw3D sorts blended
// surfaces by their distance from it.
struct Camera {
    Mat4 m_viewProjection;
    VisVector_cl m_position;
};

// The projection of VisGame_cl::GetTraceDirFromScreenPos: the horizontal field of view across the width, the
// vertical one from the aspect unless the context sets it.
Camera MakeCamera(const VisNullRenderer_cl::View& view, int iWidth, int iHeight, bool bFlipY) {
    Camera camera;
    camera.m_position = view.m_position;
    // The view's rotation has forward in column 0, left in column 1 and up in column 2, while
    // OpenGL looks along -z with x to the right and y up. Hence the negated column 1 here and the
    // negated forward in the third row below.
    const VisVector_cl forward = view.m_rotation.GetColumn(0);
    const VisVector_cl right = -view.m_rotation.GetColumn(1);
    const VisVector_cl up = view.m_rotation.GetColumn(2);
    Mat4 viewMatrix;
    const VisVector_cl rows[3] = {right, up, -forward};
    // The rows are the camera's axes, which is the inverse of a rotation. The last column is minus
    // the dot product of each axis with the position, so that the camera's own position maps to
    // the origin.
    for (int row = 0; row < 3; ++row) {
        viewMatrix.m[0 * 4 + row] = rows[row].x;
        viewMatrix.m[1 * 4 + row] = rows[row].y;
        viewMatrix.m[2 * 4 + row] = rows[row].z;
        viewMatrix.m[3 * 4 + row] =
            -(rows[row].x * view.m_position.x + rows[row].y * view.m_position.y + rows[row].z * view.m_position.z);
    }
    // An angle outside 0 to 180 degrees has no usable tangent of its half, so 90 is taken instead.
    const float fFovX = view.m_fFovX > 0.0f && view.m_fFovX < 180.0f ? view.m_fFovX : 90.0f;
    const float fTanX = std::tan(VisMath_cl::DegToRad(fFovX * 0.5f));
    // Without a valid vertical angle the pixels stay square: 90 degrees across 1600 x 900 gives
    // fTanX = 1 and fTanY = 1 * 900 / 1600 = 0.5625. The width is kept at 1 or more for the
    // division.
    const float fTanY = view.m_fFovY > 0.0f && view.m_fFovY < 180.0f
                            ? std::tan(VisMath_cl::DegToRad(view.m_fFovY * 0.5f))
                            : fTanX * float(iHeight) / float(std::max(iWidth, 1));
    const float fNear = view.m_fNearClip > 0.0f ? view.m_fNearClip : VisRenderContext_cl::kDefaultNearClip;
    // The far plane has to lie beyond the near one, or the divisions by fFar - fNear below would
    // be by zero or turn the depth around.
    const float fFar = view.m_fFarClip > fNear ? view.m_fFarClip : fNear * 10000.0f;
    Mat4 projection;
    // The identity that Mat4 starts with has m[15] = 1, which a perspective matrix must not have,
    // so everything is cleared first.
    std::memset(projection.m, 0, sizeof(projection.m));
    projection.m[0] = 1.0f / fTanX;
    // Negating this element mirrors the picture vertically for render targets. It also reverses
    // the winding of the triangles, which has no effect here because Draw3D turns face culling
    // off.
    projection.m[5] = (bFlipY ? -1.0f : 1.0f) / fTanY;
    projection.m[10] = -(fFar + fNear) / (fFar - fNear);
    // Puts the distance in front of the camera into w. Draw2D depends on this when it skips world
    // texts whose w is not positive.
    projection.m[11] = -1.0f;
    projection.m[14] = -2.0f * fFar * fNear / (fFar - fNear);
    camera.m_viewProjection = projection * viewMatrix;
    return camera;
}

// Used when the data's "Mesh" shader cannot be read or built. The attribute locations are those
// set up in GetMesh: 0 is the position and 2 the texture coordinates. It has no skinning, so
// entities appear in the pose stored in the mesh.
const char* const kBuiltInMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vTexCoord;
void main() { vTexCoord = aTexCoord; gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";
// Texture times base colour, without lights, fog or shadows. SetLights and DrawSubmesh still set
// the uniforms for those; glGetUniformLocation returns -1 for a name the program lacks, and OpenGL
// ignores a write to -1.
const char* const kBuiltInMeshFragment = R"(#version 330 core
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec4 uBaseColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * uBaseColor; }
)";
// Turns pixels counted from the top left into clip space: on an 800 x 600 screen (400, 0) becomes
// (0, 1), the middle of the top edge. With uFlip at -1 it becomes (0, -1), which matches the
// mirrored camera used for render targets.
const char* const kBuiltInOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
uniform float uFlip;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
    gl_Position = vec4(ndc.x, ndc.y * uFlip, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";
const char* const kBuiltInOverlayFragment = R"(#version 330 core
in vec2 vTexCoord;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * vColor; }
)";
// Blob shadows: a disc lying on the ground under the entity, darkening what is below it (multiplied).
const char* const kBlobVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aOffset;
uniform mat4 uViewProjection;
out vec2 vOffset;
void main() { vOffset = aOffset; gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";
// The result is a factor for the ground's colour, 1 meaning unchanged. The shade is full up to
// half the radius and fades to none at the rim: at 0.75 of the radius smoothstep gives 0.5, so a
// black shadow with alpha 1 leaves half the ground's brightness. The square's corners lie beyond
// the rim and stay at 1.
const char* const kBlobFragment = R"(#version 330 core
in vec2 vOffset;
uniform vec4 uShadowColor;
out vec4 fragColor;
void main() {
    float shade = uShadowColor.a * (1.0 - smoothstep(0.5, 1.0, length(vOffset)));
    fragColor = vec4(mix(vec3(1.0), uShadowColor.rgb, shade), 1.0);
}
)";
// Takes world positions directly, with no model matrix, since DrawLines collects the lines of all
// items into one buffer.
const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";
const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Returns 0 on failure with the driver's message in error; no shader object is left behind then.
// On success the caller owns the shader.
GLuint CompileShader(GLenum type, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        // One byte is held back from the length and the buffer starts zeroed, so the text ends
        // with a zero even when the log is cut.
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds a program from two sources. Every failing path deletes what was made up to there and
// returns 0, with the reason in error.
GLuint LinkProgram(const std::string& vertex, const std::string& fragment, std::string& error) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, error);
    if (!vs)
        return 0;
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Shaders attached to a program are just marked here and go away with the program, so the
    // caller has a single object to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        error = log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Reads a whole file of the data into text. Once the file is open, every path closes it. False
// means that text must not be used, as it may already be resized.
bool ReadDataFile(const std::string& name, std::string& text) {
    IVFileInStream* pIn = VisFile_cl::Open(name.c_str());
    if (!pIn)
        return false;
    const int64_t size = pIn->GetSize();
    // Accepts sizes below 1 << 20, that is at most 1048575 bytes, so that a wrong file name cannot
    // cause a huge allocation. A short read also counts as failure.
    bool bRead = size >= 0 && size < (1 << 20);
    if (bRead) {
        text.resize(static_cast<size_t>(size));
        bRead = pIn->Read(text.data(), text.size()) == text.size();
    }
    pIn->Close();
    return bRead;
}

// The shader pair "Shaders\<name>.vert" and ".frag" of the data, else the built-in one with one log line.
GLuint LoadProgram(const char* szName, const char* szFallbackVertex, const char* szFallbackFragment) {
    const std::string base = std::string("Shaders\\") + szName;
    // The preset message is what gets logged when a file cannot be read; LinkProgram replaces it
    // with the driver's message when the files were read but did not build.
    std::string vertex, fragment, error = "the files cannot be read";
    if (ReadDataFile(base + ".vert", vertex) && ReadDataFile(base + ".frag", fragment)) {
        if (GLuint program = LinkProgram(vertex, fragment, error))
            return program;
    }
    Vision::GetEngineLog().AddLine(std::string("Shader '") + base + "' could not be built (" + error +
                                   "); using the built-in one");
    std::string builtInError;
    return LinkProgram(szFallbackVertex, szFallbackFragment, builtInError);
}

// Splits a colour with alpha in the top byte, then red, green and blue, into four floats in the
// order r, g, b, a. 0x80FF0000 gives 1, 0, 0 and 128 / 255 = 0.502.
void Unpack(unsigned int uiColor, float* rgba) {
    rgba[0] = float((uiColor >> 16) & 0xFF) / 255.0f;
    rgba[1] = float((uiColor >> 8) & 0xFF) / 255.0f;
    rgba[2] = float(uiColor & 0xFF) / 255.0f;
    rgba[3] = float(uiColor >> 24) / 255.0f;
}

} // namespace

// Holds the GL objects of one renderer. The context has to be current whenever its methods or its
// destructor run.
struct VisGLRenderer_cl::Resources {
    // The smart pointer keeps the model alive as long as the entry exists, so its address, the key
    // in m_meshes, cannot be taken by another model meanwhile. Collect recognises an unused entry
    // by this being the last reference.
    struct Mesh {
        VSmartPtr<VisModel_cl> m_spModel;
        GLuint m_vao = 0, m_vbo = 0, m_ibo = 0;
    };
    // The values remembered from the last upload start out as ones that cannot match real
    // settings, such as an anisotropy of -1 against a minimum of 1, so the first GetTexture
    // uploads. Render targets leave them alone and use the framebuffer, depth buffer and size
    // instead.
    struct Texture {
        VSmartPtr<VTextureObject> m_spTexture;
        GLuint m_id = 0;
        unsigned int m_uiCounter = ~0u;
        float m_fAnisotropy = -1.0f, m_fLODBias = 0.0f;
        int m_iQuality = -1;
        // Render targets.
        GLuint m_fbo = 0, m_depth = 0;
        int m_iWidth = 0, m_iHeight = 0;
    };
    // The field order is the layout of the overlay's vertex array set up in Create: position at
    // byte 0, texture coordinates at byte 8, colour at byte 16. A change here needs the same
    // change there.
    struct Vertex2D {
        float x, y, u, v, r, g, b, a;
    };
    struct LineVertex {
        float x, y, z, r, g, b, a;
    };
    // A world position, then the place within the disc from -1 to 1, whose length the blob shader
    // uses as the distance from the centre.
    struct BlobVertex {
        float x, y, z, u, v;
    };

    GLuint m_meshProgram = 0, m_overlayProgram = 0, m_lineProgram = 0, m_blobProgram = 0;
    GLuint m_overlayVao = 0, m_overlayVbo = 0, m_lineVao = 0, m_lineVbo = 0, m_blobVao = 0, m_blobVbo = 0;
    // The programs of custom shader passes by their vertex and fragment file; 0 for a pair that failed (reported
    // once, then drawn with the mesh shader).
    std::map<std::pair<std::string, std::string>, GLuint> m_passPrograms;
    // The off-screen frame of the main picture. It keeps its content after Present, so ReadScreen
    // can read the last frame, which a window's back buffer does not promise after a swap.
    GLuint m_frameFbo = 0, m_frameColor = 0, m_frameDepth = 0;
    // The shadow map of the active shadow-map context, and a 1 x 1 one bound while there is none.
    GLuint m_shadowFbo = 0, m_shadowMap = 0, m_noShadowMap = 0;
    int m_iShadowMapSize = 0;
    // Set by RenderShadowMap and read by SetLights, so the shadow map has to be handled before
    // Draw3D in each scene. The matrix and the colour below are just refreshed when this is true.
    bool m_bShadowed = false;
    Mat4 m_shadowMatrix;
    float m_shadowColor[3] = {1.0f, 1.0f, 1.0f};
    // Two texels of the shadow map as a length in the world. The map spans twice its radius, so a
    // radius of 512 on 1024 texels gives 4 * 512 / 1024 = 2.
    float m_fShadowNormalOffset = 0.0f;
    int m_iFrameWidth = 0, m_iFrameHeight = 0;
    // Whether the driver knows the anisotropy parameter. Setting it without support would raise a
    // GL error.
    bool m_bAnisotropic = false;
    std::map<const VisModel_cl*, Mesh> m_meshes;
    std::map<const VTextureObject*, Texture> m_textures;

    // Frees everything the members still name. The glDelete functions ignore the name 0, so
    // objects that were not created need no test here.
    ~Resources() {
        for (auto& entry : m_meshes) {
            glDeleteVertexArrays(1, &entry.second.m_vao);
            glDeleteBuffers(1, &entry.second.m_vbo);
            glDeleteBuffers(1, &entry.second.m_ibo);
        }
        for (auto& entry : m_textures)
            DeleteTexture(entry.second);
        glDeleteProgram(m_meshProgram);
        glDeleteProgram(m_overlayProgram);
        glDeleteProgram(m_lineProgram);
        glDeleteProgram(m_blobProgram);
        for (auto& entry : m_passPrograms)
            glDeleteProgram(entry.second);
        glDeleteFramebuffers(1, &m_shadowFbo);
        glDeleteTextures(1, &m_shadowMap);
        glDeleteTextures(1, &m_noShadowMap);
        glDeleteVertexArrays(1, &m_blobVao);
        glDeleteBuffers(1, &m_blobVbo);
        glDeleteVertexArrays(1, &m_overlayVao);
        glDeleteBuffers(1, &m_overlayVbo);
        glDeleteVertexArrays(1, &m_lineVao);
        glDeleteBuffers(1, &m_lineVbo);
        DeleteFrame();
    }

    static void DeleteTexture(Texture& texture) {
        glDeleteTextures(1, &texture.m_id);
        if (texture.m_fbo)
            glDeleteFramebuffers(1, &texture.m_fbo);
        if (texture.m_depth)
            glDeleteRenderbuffers(1, &texture.m_depth);
    }

    void DeleteFrame() {
        if (m_frameFbo)
            glDeleteFramebuffers(1, &m_frameFbo);
        if (m_frameColor)
            glDeleteRenderbuffers(1, &m_frameColor);
        if (m_frameDepth)
            glDeleteRenderbuffers(1, &m_frameDepth);
        // The names are zeroed so that EnsureFrame makes new objects and a second call, such as
        // the one from the destructor, does not delete names OpenGL may have given out again.
        m_frameFbo = m_frameColor = m_frameDepth = 0;
    }

    // Called once per frame before anything is drawn. While the size is unchanged it returns at
    // once; otherwise the storage is made anew, and the old picture is lost.
    void EnsureFrame(int iWidth, int iHeight) {
        if (m_frameFbo && iWidth == m_iFrameWidth && iHeight == m_iFrameHeight)
            return;
        DeleteFrame();
        m_iFrameWidth = iWidth;
        m_iFrameHeight = iHeight;
        glGenRenderbuffers(1, &m_frameColor);
        glBindRenderbuffer(GL_RENDERBUFFER, m_frameColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, iWidth, iHeight);
        glGenRenderbuffers(1, &m_frameDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_frameDepth);
        // Depth and stencil share one buffer, attached to the combined attachment point below. The
        // "clear" items of Draw2D can clear each of them separately.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, iWidth, iHeight);
        glGenFramebuffers(1, &m_frameFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_frameFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_frameColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_frameDepth);
    }

    // The vertex array of a model, built from its mesh data at first use and kept in m_meshes. The
    // data is not compared later, so a change to a cached model's mesh does not reach the GPU
    // while its entry lives.
    Mesh* GetMesh(VisModel_cl* pModel) {
        if (!pModel)
            return nullptr;
        auto it = m_meshes.find(pModel);
        if (it != m_meshes.end())
            return &it->second;
        const VisMeshData_cl& data = pModel->GetMeshData();
        const size_t count = data.m_positions.size();
        // Sixteen floats for each vertex: position at 0, normal at 3, texture coordinates at 6,
        // four joints at 8 and four weights at 12. Starting from zeros leaves sensible values
        // where the model has no data for a part.
        std::vector<float> vertices(count * 16, 0.0f);
        for (size_t i = 0; i < count; ++i) {
            float* v = &vertices[i * 16];
            v[0] = data.m_positions[i].x;
            v[1] = data.m_positions[i].y;
            v[2] = data.m_positions[i].z;
            // A mesh may have fewer normals than positions; the missing ones point up the z axis,
            // which keeps their length at 1 for the lighting.
            const VisVector_cl n = i < data.m_normals.size() ? data.m_normals[i] : VisVector_cl(0.0f, 0.0f, 1.0f);
            v[3] = n.x;
            v[4] = n.y;
            v[5] = n.z;
            if (data.m_texCoords.size() >= (i + 1) * 2) {
                v[6] = data.m_texCoords[i * 2];
                v[7] = data.m_texCoords[i * 2 + 1];
            }
            if (data.m_joints.size() >= (i + 1) * 4 && data.m_weights.size() >= (i + 1) * 4) {
                for (int k = 0; k < 4; ++k) {
                    // Joints are stored as floats like the rest of the vertex, so that one buffer
                    // and one attribute type serve all five parts.
                    v[8 + k] = float(std::min<int>(data.m_joints[i * 4 + k], kMaxBones - 1));
                    v[12 + k] = data.m_weights[i * 4 + k];
                }
            } else {
                // A vertex without skin data hangs fully on joint 0. With all four weights at zero
                // a skinning shader would collapse it to the origin.
                v[12] = 1.0f;
            }
        }
        Mesh mesh;
        mesh.m_spModel = pModel;
        glGenVertexArrays(1, &mesh.m_vao);
        glBindVertexArray(mesh.m_vao);
        glGenBuffers(1, &mesh.m_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.m_vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.m_ibo);
        // The index buffer's binding is part of the vertex array, so it has to happen while that
        // array is bound. It is what lets the draw calls bind the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.m_indices.size() * sizeof(uint32_t)),
                     data.m_indices.data(), GL_STATIC_DRAW);
        // Components of attributes 0 to 4. The running offset goes 0, 3, 6, 8, 12 and ends at 16,
        // the stride in floats; a new attribute needs the stride and the vertex filling above
        // changed as well.
        const int sizes[5] = {3, 3, 2, 4, 4};
        int offset = 0;
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                  reinterpret_cast<const void*>(static_cast<uintptr_t>(offset * sizeof(float))));
            offset += sizes[a];
        }
        glBindVertexArray(0);
        // The address stays valid while other models are added, because a std::map does not move
        // its elements. It ends when Collect erases the entry.
        return &(m_meshes[pModel] = mesh);
    }

    // The texture's GL object, uploaded again when its counter or the filter settings changed since.
    Texture& GetTexture(VTextureObject* pTexture) {
        // Creates an empty entry for a texture seen for the first time. Ordinary textures are
        // uploaded below; render targets get storage and a framebuffer but no pixels from the
        // texture object.
        Texture& texture = m_textures[pTexture];
        if (!texture.m_spTexture)
            texture.m_spTexture = pTexture;
        if (!texture.m_id)
            glGenTextures(1, &texture.m_id);
        if (pTexture->IsRenderable()) {
            const int w = std::max(1, pTexture->GetTextureWidth()), h = std::max(1, pTexture->GetTextureHeight());
            // A render target is made again when its size changes. The GL names are kept and just
            // get new storage, so the texture's id stays the same for the materials that show it.
            if (!texture.m_fbo || texture.m_iWidth != w || texture.m_iHeight != h) {
                texture.m_iWidth = w;
                texture.m_iHeight = h;
                glBindTexture(GL_TEXTURE_2D, texture.m_id);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                if (!texture.m_depth)
                    glGenRenderbuffers(1, &texture.m_depth);
                glBindRenderbuffer(GL_RENDERBUFFER, texture.m_depth);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
                if (!texture.m_fbo)
                    glGenFramebuffers(1, &texture.m_fbo);
                // This leaves the target's framebuffer bound. DrawContext therefore calls
                // GetTexture first and binds the framebuffer it wants afterwards.
                glBindFramebuffer(GL_FRAMEBUFFER, texture.m_fbo);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.m_id, 0);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                          texture.m_depth);
            }
            return texture;
        }
        const float fAnisotropy = std::max(1.0f, VisRenderer_cl::GetMaxAnisotropy());
        const float fBias = VisRenderer_cl::GetTextureLODBias();
        const int iQuality = VisRenderer_cl::GetTextureQuality();
        if (texture.m_uiCounter == pTexture->GetUpdateCounter() && texture.m_fAnisotropy == fAnisotropy &&
            texture.m_fLODBias == fBias && texture.m_iQuality == iQuality)
            return texture;
        texture.m_uiCounter = pTexture->GetUpdateCounter();
        texture.m_fAnisotropy = fAnisotropy;
        texture.m_fLODBias = fBias;
        texture.m_iQuality = iQuality;
        // Upload leaves the texture bound to the active unit, and the two parameter calls that
        // follow apply to that binding.
        Upload(*pTexture, texture.m_id, iQuality);
        if (m_bAnisotropic)
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, fAnisotropy);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, fBias);
        return texture;
    }

    // Box-filters a picture down to w x h (each side an exact power-of-two fraction of the source's, or 1).
    static std::vector<uint8_t> Reduce(const std::vector<uint8_t>& pixels, int iWidth, int iHeight, int iBytes, int w,
                                       int h) {
        std::vector<uint8_t> reduced(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(iBytes));
        // Source pixels that make up one result pixel along each side. A 4 x 1 picture reduced to
        // 1 x 1 has factors 4 and 1, so its four pixels are averaged.
        const int fx = std::max(1, iWidth / w), fy = std::max(1, iHeight / h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < iBytes; ++c) {
                    unsigned int sum = 0, count = 0;
                    for (int sy = y * fy; sy < std::min(iHeight, (y + 1) * fy); ++sy)
                        for (int sx = x * fx; sx < std::min(iWidth, (x + 1) * fx); ++sx) {
                            sum += pixels[(static_cast<size_t>(sy) * static_cast<size_t>(iWidth) +
                                           static_cast<size_t>(sx)) *
                                              static_cast<size_t>(iBytes) +
                                          static_cast<size_t>(c)];
                            ++count;
                        }
                    // Adding half the count rounds to the nearest value instead of down: four
                    // samples with the sum 3 give (3 + 2) / 4 = 1, where plain division would give
                    // 0.
                    reduced[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                                static_cast<size_t>(iBytes) +
                            static_cast<size_t>(c)] = static_cast<uint8_t>(count ? (sum + count / 2) / count : 0);
                }
        return reduced;
    }

    // The texture's levels from the one that texture quality iQuality starts with: its own smaller levels where it
    // has them, else its smallest level box-filtered down.
    static void Upload(const VTextureObject& source, GLuint id, int iQuality) {
        glBindTexture(GL_TEXTURE_2D, id);
        // Rows are stored without padding. With OpenGL's default alignment of 4, a row of 5 RGB
        // pixels, 15 bytes, would be read as 16 and each following row would shift.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const int iBytes = VTextureObject::GetColorDepthFromTextureFormat(source.GetTextureFormat()) / 8;
        const GLenum format = iBytes == 3 ? GL_RGB : GL_RGBA;
        // A texture without pixels, or with a format whose depth is under 8 bits, becomes one
        // white pixel, which leaves the colours it is multiplied with unchanged. The plain linear
        // filter makes it complete without mipmaps.
        if (iBytes == 0 || source.GetLevelData(0).empty()) {
            const uint8_t white[4] = {255, 255, 255, 255};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            return;
        }
        // Counts the levels present without a gap from level 0. A level with no data ends the
        // chain, even when the texture announces more of them.
        int iAvailable = 1;
        while (iAvailable < source.GetMipMapLevelCount() && !source.GetLevelData(iAvailable).empty())
            ++iAvailable;
        // Quality 0 starts at the full size and each step skips one level. With levels 0 to 3
        // present, quality 1 uploads levels 1, 2 and 3 as GL levels 0, 1 and 2.
        const int iFirst = std::min(iQuality, iAvailable - 1);
        int iLevels = 0;
        // The quality asks for a smaller picture than the texture contains, so one is made from
        // the smallest level. A 256 x 256 texture with just level 0 and quality 2 is averaged to
        // 256 >> 2 = 64 pixels a side.
        if (iQuality > iFirst) {
            const int w = std::max(1, source.GetLevelWidth(0) >> iQuality);
            const int h = std::max(1, source.GetLevelHeight(0) >> iQuality);
            const std::vector<uint8_t> reduced = Reduce(source.GetLevelData(iFirst), source.GetLevelWidth(iFirst),
                                                        source.GetLevelHeight(iFirst), iBytes, w, h);
            glTexImage2D(GL_TEXTURE_2D, 0, iBytes == 3 ? GL_RGB8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE,
                         reduced.data());
            iLevels = 1;
        } else {
            for (int l = iFirst; l < iAvailable; ++l, ++iLevels)
                glTexImage2D(GL_TEXTURE_2D, iLevels, iBytes == 3 ? GL_RGB8 : GL_RGBA8, source.GetLevelWidth(l),
                             source.GetLevelHeight(l), 0, format, GL_UNSIGNED_BYTE, source.GetLevelData(l).data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        // The highest level has to be one that was really uploaded; otherwise the texture is
        // incomplete for the mipmap filter set below and samples as black.
        if (iLevels > 1 || iAvailable > 1) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, iLevels - 1);
        } else {
            // The same GL texture may have had a shorter chain before, so the limit is raised
            // again before the mipmaps are generated from level 0.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }

    // Drops what only this cache still holds.
    void Collect() {
        // A reference count of 1 means that the cache's own smart pointer is the last one. Erasing
        // the entry then releases the texture object too, so its GL objects are deleted first. The
        // iterator comes from erase, as the old one is no longer valid.
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            if (it->second.m_spTexture->GetRefCount() == 1) {
                DeleteTexture(it->second);
                it = m_textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = m_meshes.begin(); it != m_meshes.end();) {
            if (it->second.m_spModel->GetRefCount() == 1) {
                glDeleteVertexArrays(1, &it->second.m_vao);
                glDeleteBuffers(1, &it->second.m_vbo);
                glDeleteBuffers(1, &it->second.m_ibo);
                it = m_meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The overloads choose the GL call by the argument's type. Flags and sampler units must be
    // passed as int: a float would reach glUniform1f, which OpenGL rejects for a sampler.
    void Uniform(GLuint program, const char* szName, float f) { glUniform1f(glGetUniformLocation(program, szName), f); }
    void Uniform(GLuint program, const char* szName, int i) { glUniform1i(glGetUniformLocation(program, szName), i); }
    void Uniform3(GLuint program, const char* szName, const float* v) {
        glUniform3fv(glGetUniformLocation(program, szName), 1, v);
    }
    void UniformMatrix(GLuint program, const char* szName, const Mat4& m) {
        glUniformMatrix4fv(glGetUniformLocation(program, szName), 1, GL_FALSE, m.m);
    }

    // Fills the mesh program's uniforms that hold for a whole scene; DrawSubmesh adds those of
    // each surface. It has to follow RenderShadowMap, which leaves the light's matrix in
    // "uViewProjection" and "uShadowed" at 0.
    void SetLights(const Camera& camera) {
        GLuint p = m_meshProgram;
        glUseProgram(p);
        VisWorld_cl& world = Vision::GetWorld();
        bool bSun = false;
        int iPoints = 0;
        float positions[kMaxPointLights * 3] = {}, colors[kMaxPointLights * 3] = {}, radii[kMaxPointLights] = {};
        for (int i = 0; i < world.GetLightSourceCount(); ++i) {
            const VisLightSource_cl* pLight = world.GetLightSource(i);
            const VColorRef c = pLight->GetColor();
            const float m = pLight->GetMultiplier();
            // The multiplier can take a component above 1: red 255 with a multiplier of 2 arrives
            // as 2.0.
            const float color[3] = {c.r / 255.0f * m, c.g / 255.0f * m, c.b / 255.0f * m};
            // The first directed light becomes the sun and further ones are ignored. Every light
            // of another type is treated as a point light until the arrays are full.
            if (pLight->GetType() == VIS_LIGHT_DIRECTED && !bSun) {
                bSun = true;
                const float direction[3] = {pLight->GetDirection().x, pLight->GetDirection().y,
                                            pLight->GetDirection().z};
                Uniform3(p, "uSunDirection", direction);
                Uniform3(p, "uSunColor", color);
            } else if (pLight->GetType() != VIS_LIGHT_DIRECTED && iPoints < kMaxPointLights) {
                positions[iPoints * 3 + 0] = pLight->GetPosition().x;
                positions[iPoints * 3 + 1] = pLight->GetPosition().y;
                positions[iPoints * 3 + 2] = pLight->GetPosition().z;
                std::memcpy(&colors[iPoints * 3], color, sizeof(color));
                // The radius is kept at 1 or more, so that a shader can divide by it.
                radii[iPoints] = std::max(pLight->GetRadius(), 1.0f);
                ++iPoints;
            }
        }
        // A scene without lights is drawn unlit, in its materials' own colours.
        Uniform(p, "uLit", (bSun || iPoints > 0) ? 1 : 0);
        // Uniforms keep their values between frames, so the flag and the count are written each
        // time; without them a removed light would go on shining.
        Uniform(p, "uHasSun", bSun ? 1 : 0);
        Uniform(p, "uPointCount", iPoints);
        glUniform3fv(glGetUniformLocation(p, "uPointPosition"), kMaxPointLights, positions);
        glUniform3fv(glGetUniformLocation(p, "uPointColor"), kMaxPointLights, colors);
        glUniform1fv(glGetUniformLocation(p, "uPointRadius"), kMaxPointLights, radii);
        float ambient[4] = {kDefaultAmbient, kDefaultAmbient, kDefaultAmbient, 1.0f};
        // Overwrites the default set above when a pass has shared such a constant.
        VCompiledShaderPass::FindSharedPixelConstant("AmbientColor", ambient);
        Uniform3(p, "AmbientColor", ambient);
        const float eye[3] = {camera.m_position.x, camera.m_position.y, camera.m_position.z};
        Uniform3(p, "uCameraPosition", eye);
        Uniform(p, "uFog", world.IsLinearDepthFogEnabled() ? 1 : 0);
        Uniform(p, "uFogStart", world.GetLinearDepthFogStart());
        Uniform(p, "uFogEnd", world.GetLinearDepthFogEnd());
        const VColorRef fog = world.GetLinearDepthFogColor();
        const float fogColor[3] = {fog.r / 255.0f, fog.g / 255.0f, fog.b / 255.0f};
        Uniform3(p, "uFogColor", fogColor);
        UniformMatrix(p, "uViewProjection", camera.m_viewProjection);
        Uniform(p, "uTexture", 0);
        Uniform(p, "uShadowMap", 1);
        Uniform(p, "uShadowed", m_bShadowed ? 1 : 0);
        UniformMatrix(p, "uShadowMatrix", m_shadowMatrix);
        Uniform3(p, "uShadowColor", m_shadowColor);
        Uniform(p, "uShadowNormalOffset", m_fShadowNormalOffset);
        BindShadowMap(m_bShadowed);
    }

    // A blended surface put aside until the opaque ones are drawn. Two indices are kept because a
    // static item's position in its own list differs from the sub-mesh's index in the model. The
    // item pointer refers into the draw list, which must not change while Draw3D runs.
    struct DrawCall {
        const VisDrawList_cl::Item3D* m_pItem;
        size_t m_submeshIndex;
        int m_iSubmesh;
        float m_fDistance;
    };

    // Draws one sub-mesh with the mesh program. It uses whatever view matrix and shadow settings
    // are in the program at the time, which is how both RenderShadowMap and Draw3D can call it.
    void DrawSubmesh(const VisDrawList_cl::Item3D& item, int iSubmesh, const VTextureObject* pTextureIn, bool bBlend) {
        VisModel_cl* pModel = item.m_pModel;
        Mesh* pMesh = GetMesh(pModel);
        const VisMeshData_cl& data = pModel->GetMeshData();
        if (!pMesh || iSubmesh < 0 || iSubmesh >= static_cast<int>(data.m_submeshes.size()))
            return;
        const VisMeshData_cl::Submesh& submesh = data.m_submeshes[static_cast<size_t>(iSubmesh)];
        GLuint p = m_meshProgram;
        glUseProgram(p);
        UniformMatrix(p, "uModel", Placement(item.m_rotation, item.m_position, item.m_scaling));
        bool bSkinned = false;
        // Skinning needs an entity with an animation configuration and a model with a skeleton.
        // Anything else is drawn with "uSkinned" at 0 and its placement alone.
        if (item.m_kind == "entity" && item.m_pEntity && pModel->GetSkeleton() && item.m_pEntity->GetAnimConfig()) {
            const VisSkeleton_cl* pSkeleton = pModel->GetSkeleton();
            const int iBones = std::min(pSkeleton->GetBoneCount(), kMaxBones);
            // All the matrices start as the identity; d * 5 walks the diagonal elements 0, 5, 10
            // and 15. Bones past the skeleton's end, or with no transformation to report,
            // therefore leave their vertices where they are.
            std::vector<float> bones(static_cast<size_t>(kMaxBones) * 16, 0.0f);
            for (int b = 0; b < kMaxBones; ++b)
                for (int d = 0; d < 4; ++d)
                    bones[static_cast<size_t>(b) * 16 + d * 5] = 1.0f;
            for (int b = 0; b < iBones; ++b) {
                VisVector_cl t;
                VisQuaternion_cl q;
                if (!item.m_pEntity->GetAnimConfig()->GetBoneCurrentLocalSpaceTransformation(b, t, q))
                    continue;
                const VisSkeletalBone_cl* pBone = pSkeleton->GetBone(b);
                const VisMatrix3x3_cl r = q.GetMatrix();
                // Combines the bone's current placement with the inverse of its bind placement: a
                // vertex v goes to r * (inverse rotation * v + inverse translation) + t. A bone
                // still in its bind pose gives the identity, so the mesh is not moved.
                const VisMatrix3x3_cl rotation = r * pBone->m_inverseBindRotation;
                const VisVector_cl translation = r * pBone->m_inverseBindTranslation + t;
                float* m = &bones[static_cast<size_t>(b) * 16];
                for (int c = 0; c < 3; ++c)
                    for (int row = 0; row < 3; ++row)
                        m[c * 4 + row] = rotation(row, c);
                m[12] = translation.x;
                m[13] = translation.y;
                m[14] = translation.z;
                m[15] = 1.0f;
            }
            glUniformMatrix4fv(glGetUniformLocation(p, "uBones"), kMaxBones, GL_FALSE, bones.data());
            bSkinned = true;
        }
        Uniform(p, "uSkinned", bSkinned ? 1 : 0);
        glUniform4fv(glGetUniformLocation(p, "uBaseColor"), 1, submesh.m_baseColorFactor);
        // Just masked materials get their own cutoff. For the others it is -1, which no alpha
        // value can fall below.
        Uniform(p, "uAlphaCutoff",
                submesh.m_eAlphaMode == VisMeshData_cl::AlphaMode::Mask ? submesh.m_fAlphaCutoff : -1.0f);
        // Smooth surfaces shine more: roughness 0.2 gives 0.25 * 0.8 = 0.2, and roughness 1 gives
        // none. The clamp keeps odd material values from making it negative.
        Uniform(p, "uSpecular", 0.25f * (1.0f - std::clamp(submesh.m_fRoughness, 0.0f, 1.0f)));
        VTextureObject* pTexture = const_cast<VTextureObject*>(pTextureIn);
        if (!pTexture)
            pTexture = Vision::TextureManager.GetPlainWhiteTexture();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, GetTexture(pTexture).m_id);
        // Blended surfaces are tested against the depth buffer but do not write to it, so one of
        // them does not cut away another drawn after it.
        if (bBlend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glBindVertexArray(pMesh->m_vao);
        // With a buffer bound, the last argument is an offset in bytes. Indices have 4 bytes each,
        // so a sub-mesh starting at index 300 begins at byte 1200.
        glDrawElements(GL_TRIANGLES, GLsizei(submesh.m_uiIndexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(submesh.m_uiFirstIndex * 4u)));
        if (bBlend) {
            // Opaque surfaces rely on blending being off. Depth writes have to come back on as
            // well, since glClear obeys the depth mask and the next context's depth would
            // otherwise not be cleared.
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }

    // Makes a square depth texture and leaves it bound to the active unit, which BindShadowMap
    // uses to fill its 1 x 1 map straight after.
    static GLuint MakeDepthTexture(int iSize) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, iSize, iSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With a comparison mode, sampling returns whether the reference depth is at most the
        // stored one, and linear filtering blends those results into a softer edge. A shader has
        // to read such a texture through a shadow sampler.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        return id;
    }

    // An orthographic view from the light's position towards the map's centre, covering its radius.
    static Mat4 LightViewProjection(const VisNullRenderer_cl::FrameRecord::ShadowMap& map) {
        VisVector_cl forward = map.m_center - map.m_lightPosition;
        // The lower limit keeps the division below defined when the light stands at the centre.
        const float fDistance = std::max(forward.GetLength(), 1.0f);
        forward = forward * (1.0f / fDistance);
        VisVector_cl up(0.0f, 0.0f, 1.0f);
        // For light that falls nearly straight down or up, the z axis is almost parallel to the
        // view direction and the cross product would shrink towards zero, so the x axis takes its
        // place.
        if (std::fabs(forward.z) > 0.99f)
            up = VisVector_cl(1.0f, 0.0f, 0.0f);
        VisVector_cl right(forward.y * up.z - forward.z * up.y, forward.z * up.x - forward.x * up.z,
                           forward.x * up.y - forward.y * up.x);
        right = right * (1.0f / std::max(right.GetLength(), 0.0001f));
        const VisVector_cl trueUp(right.y * forward.z - right.z * forward.y, right.z * forward.x - right.x * forward.z,
                                  right.x * forward.y - right.y * forward.x);
        Mat4 view;
        const VisVector_cl rows[3] = {right, trueUp, -forward};
        for (int row = 0; row < 3; ++row) {
            view.m[0 * 4 + row] = rows[row].x;
            view.m[1 * 4 + row] = rows[row].y;
            view.m[2 * 4 + row] = rows[row].z;
            view.m[3 * 4 + row] = -(rows[row].x * map.m_lightPosition.x + rows[row].y * map.m_lightPosition.y +
                                    rows[row].z * map.m_lightPosition.z);
        }
        const float fRadius = std::max(map.m_fRadius, 1.0f);
        const float fDepth = std::max(fRadius, map.m_fRenderRange);
        // The depth range reaches as far in front of the centre as behind it. At a distance of
        // 1000 with a radius of 200 and a render range of 600 it runs from 400 to 1600. The near
        // plane stays at least 1 in front of the light.
        const float fNear = std::max(1.0f, fDistance - fDepth), fFar = fDistance + fDepth;
        Mat4 ortho;
        // An offset of one radius from the centre lands on the edge, at 1. The elements left from
        // the identity keep w at 1, so there is no perspective and shadows do not widen with
        // distance.
        ortho.m[0] = 1.0f / fRadius;
        ortho.m[5] = 1.0f / fRadius;
        ortho.m[10] = -2.0f / (fFar - fNear);
        ortho.m[14] = -(fFar + fNear) / (fFar - fNear);
        return ortho * view;
    }

    // Renders the depth of every opaque entity and static sub-mesh as the light sees it.
    void RenderShadowMap(const VisNullRenderer_cl::FrameRecord::ShadowMap& map, const VisDrawList_cl& list) {
        m_bShadowed = map.m_bActive && map.m_iMapSize > 0;
        if (!m_bShadowed)
            return;
        // The requested size is limited to 16 to 4096 texels. The limited value is the one
        // compared with m_iShadowMapSize, so a request outside the range does not make a new map
        // each frame.
        const int iSize = std::clamp(map.m_iMapSize, 16, 4096);
        if (!m_shadowFbo || iSize != m_iShadowMapSize) {
            if (m_shadowMap)
                glDeleteTextures(1, &m_shadowMap);
            m_shadowMap = MakeDepthTexture(iSize);
            m_iShadowMapSize = iSize;
            if (!m_shadowFbo)
                glGenFramebuffers(1, &m_shadowFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowMap, 0);
            // The framebuffer has no colour attachment. Without these two calls some drivers
            // report it as incomplete.
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
        }
        m_shadowMatrix = LightViewProjection(map);
        m_shadowColor[0] = map.m_color.x;
        m_shadowColor[1] = map.m_color.y;
        m_shadowColor[2] = map.m_color.z;
        // Two texels of the map.
        m_fShadowNormalOffset = 4.0f * std::max(map.m_fRadius, 1.0f) / float(iSize);
        // DrawContext has already bound its target and set the viewport, and Draw3D carries on in
        // them, so both are remembered here and put back at the end.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
        glViewport(0, 0, iSize, iSize);
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Pushes the stored depth a little away from the light. Without it, rounding would make
        // lit surfaces shadow themselves in stripes.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        glUseProgram(m_meshProgram);
        UniformMatrix(m_meshProgram, "uViewProjection", m_shadowMatrix);
        // The flag may still be 1 from the frame before. Together with the placeholder bound
        // below, it prevents the map from being sampled while it is being drawn to.
        Uniform(m_meshProgram, "uShadowed", 0);
        BindShadowMap(false);
        for (const VisDrawList_cl::Item3D& item : list.Get3D()) {
            if ((item.m_kind != "entity" && item.m_kind != "static") || !item.m_pModel)
                continue;
            const std::vector<VisMeshData_cl::Submesh>& submeshes = item.m_pModel->GetMeshData().m_submeshes;
            for (size_t s = 0; s < item.m_submeshes.size(); ++s) {
                // The list of a static item belongs to a single sub-mesh of the model, named by
                // m_iSubmeshIndex, and s just selects its texture. An entity's list runs parallel
                // to the model's sub-meshes, so there s is both.
                const int iSubmesh = item.m_kind == "static" ? item.m_iSubmeshIndex : static_cast<int>(s);
                if (iSubmesh < static_cast<int>(submeshes.size()) &&
                    submeshes[static_cast<size_t>(iSubmesh)].m_eAlphaMode != VisMeshData_cl::AlphaMode::Blend)
                    DrawSubmesh(item, iSubmesh, item.m_submeshes[s].m_pTexture, false);
            }
        }
        // The offset would otherwise also apply to the surfaces Draw3D draws next.
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }

    // Unit 1 always holds a depth texture, so that the mesh shader's shadow sampler is complete.
    void BindShadowMap(bool bShadowed) {
        if (!m_noShadowMap) {
            m_noShadowMap = MakeDepthTexture(1);
            const float one = 1.0f;
            // The single texel holds the greatest depth, so with the comparison "at most" every
            // point in range counts as lit.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &one);
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, bShadowed && m_shadowMap ? m_shadowMap : m_noShadowMap);
        // GetTexture and Upload bind to whichever unit is active. Going back to unit 0 keeps the
        // next upload from replacing the shadow map in unit 1.
        glActiveTexture(GL_TEXTURE0);
    }

    // The program of a custom pass's shader files; 0, reported once, for files that cannot be read or built.
    GLuint GetPassProgram(const VCompiledShaderPass& pass) {
        // Passes that name the same two files share one program, whatever else differs between
        // them.
        const std::pair<std::string, std::string> key(pass.GetVertexShaderFile(), pass.GetFragmentShaderFile());
        auto it = m_passPrograms.find(key);
        if (it != m_passPrograms.end())
            return it->second;
        std::string vertex, fragment, error = "the files cannot be read";
        GLuint program = 0;
        if (ReadDataFile(key.first, vertex) && ReadDataFile(key.second, fragment))
            program = LinkProgram(vertex, fragment, error);
        if (!program)
            Vision::GetEngineLog().AddLine("Shader pass '" + key.first + "', '" + key.second +
                                           "' could not be built (" + error + "); drawn with the mesh shader");
        // A 0 is stored too. Without that, a broken pair would be read, compiled and logged again
        // at every draw.
        return m_passPrograms[key] = program;
    }

    // A surface drawn with its custom pass: the matrices, the surface's texture, and every pixel constant the pass
    // declares as a vec4 uniform of that name. False when the pass has no program.
    bool DrawCustomSubmesh(const VisDrawList_cl::Item3D& item, int iSubmesh, const VCompiledShaderPass& pass,
                           const VShaderConstantBuffer& constants, const Camera& camera) {
        // False is returned before any drawing in each of these cases, so Draw3D can go on and
        // draw the surface with the mesh shader.
        if (!*pass.GetVertexShaderFile() || !*pass.GetFragmentShaderFile())
            return false;
        const GLuint p = GetPassProgram(pass);
        Mesh* pMesh = GetMesh(item.m_pModel);
        if (!p || !pMesh)
            return false;
        const VisMeshData_cl::Submesh& submesh =
            item.m_pModel->GetMeshData().m_submeshes[static_cast<size_t>(iSubmesh)];
        glUseProgram(p);
        const Mat4 model = Placement(item.m_rotation, item.m_position, item.m_scaling);
        UniformMatrix(p, "u_model", model);
        UniformMatrix(p, "u_viewProjection", camera.m_viewProjection);
        UniformMatrix(p, "u_modelViewProjection", camera.m_viewProjection * model);
        // The table gives names with registers, and the buffer holds the values by register. A
        // constant whose register has no values is skipped, and one the shader does not use has
        // location -1, which OpenGL ignores.
        if (const VShaderConstantTable* pTable = pass.GetPixelShaderConstantTable())
            for (const auto& entry : pTable->GetEntries())
                if (const float* pValues = constants.GetRegisterF(entry.second))
                    glUniform4fv(glGetUniformLocation(p, entry.first.c_str()), 1, pValues);
        const size_t s = static_cast<size_t>(iSubmesh);
        VTextureObject* pTexture =
            const_cast<VTextureObject*>(s < item.m_submeshes.size() ? item.m_submeshes[s].m_pTexture : nullptr);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D,
                      GetTexture(pTexture ? pTexture : Vision::TextureManager.GetPlainWhiteTexture()).m_id);
        Uniform(p, "u_texture", 0);
        glBindVertexArray(pMesh->m_vao);
        glDrawElements(GL_TRIANGLES, GLsizei(submesh.m_uiIndexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(submesh.m_uiFirstIndex * 4u)));
        return true;
    }

    // The custom pass of an entity's surface: the first pass of the surface's technique, with the constants the
    // frame recorded for the set's first pass.
    static const VCompiledShaderPass* CustomPass(const VisDrawList_cl::Item3D& item, int iSurface,
                                                 const VShaderConstantBuffer*& pConstants) {
        if (item.m_kind != "entity" || !item.m_pCustomShaderSet)
            return nullptr;
        const VCompiledTechnique* pTechnique = item.m_pCustomShaderSet->GetSurfaceTechnique(iSurface);
        const VCompiledShaderPass* pPass = pTechnique ? pTechnique->GetShader(0) : nullptr;
        // The values recorded with the item belong to one pass, so they are used just when this is
        // that pass; any other pass supplies its own current buffer. Whenever a pass is returned,
        // pConstants is set, and Draw3D dereferences it on that ground.
        if (pPass)
            pConstants = pPass == item.m_pShaderPass ? &item.m_pixelConstants : &pPass->GetPixelShaderConstantBuffer();
        return pPass;
    }

    // Draws each shadow as a flat square at the item's height, with the blob shader rounding it
    // off. It needs the ground's colour and depth in the target already, so it runs after the
    // opaque surfaces.
    void DrawBlobShadows(const VisDrawList_cl& list, const Camera& camera) {
        std::vector<const VisDrawList_cl::Item3D*> shadows;
        for (const VisDrawList_cl::Item3D& item : list.Get3D())
            if (item.m_kind == "blobshadow" && item.m_fRadius > 0.0f)
                shadows.push_back(&item);
        if (shadows.empty())
            return;
        glUseProgram(m_blobProgram);
        UniformMatrix(m_blobProgram, "uViewProjection", camera.m_viewProjection);
        glBindVertexArray(m_blobVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_blobVbo);
        glEnable(GL_BLEND);
        // Multiplies the target's colour by the shader's output. Where the output is 1 nothing
        // changes, so the square's corners stay invisible.
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Draws the disc slightly nearer than it is, so that it wins the depth test against ground
        // at the same height instead of flickering with it. The shadow map's offset has the
        // opposite sign.
        glPolygonOffset(-1.0f, -4.0f);
        for (const VisDrawList_cl::Item3D* pItem : shadows) {
            const VisVector_cl& c = pItem->m_position;
            const float r = pItem->m_fRadius;
            const BlobVertex v[6] = {{c.x - r, c.y - r, c.z, -1, -1}, {c.x + r, c.y - r, c.z, 1, -1},
                                     {c.x + r, c.y + r, c.z, 1, 1},   {c.x - r, c.y - r, c.z, -1, -1},
                                     {c.x + r, c.y + r, c.z, 1, 1},   {c.x - r, c.y + r, c.z, -1, 1}};
            // One square per draw, because the colour is a uniform. Giving the buffer new storage
            // each time lets the driver keep the previous square until it has been drawn.
            glBufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STREAM_DRAW);
            const VColorRef& color = pItem->m_color;
            glUniform4f(glGetUniformLocation(m_blobProgram, "uShadowColor"), color.r / 255.0f, color.g / 255.0f,
                        color.b / 255.0f, color.a / 255.0f);
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Draws the scene in the order the blending needs: whatever writes depth first, then what
    // mixes with the colours already there.
    void Draw3D(const VisDrawList_cl& list, const Camera& camera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Both sides of a triangle are drawn, which also makes the reversed winding of mirrored
        // render targets harmless.
        glDisable(GL_CULL_FACE);
        SetLights(camera);
        std::vector<DrawCall> transparent;
        for (const VisDrawList_cl::Item3D& item : list.Get3D()) {
            if ((item.m_kind != "entity" && item.m_kind != "static") || !item.m_pModel)
                continue;
            const std::vector<VisMeshData_cl::Submesh>& submeshes = item.m_pModel->GetMeshData().m_submeshes;
            for (size_t s = 0; s < item.m_submeshes.size(); ++s) {
                const int iSubmesh = item.m_kind == "static" ? item.m_iSubmeshIndex : static_cast<int>(s);
                if (iSubmesh >= static_cast<int>(submeshes.size()))
                    continue;
                const VShaderConstantBuffer* pConstants = nullptr;
                // A surface with a working custom pass is finished here, in list order and with
                // blending off, even when its material is a blended one. If the pass cannot be
                // drawn, the surface falls through to the mesh shader.
                if (const VCompiledShaderPass* pPass = CustomPass(item, iSubmesh, pConstants))
                    if (DrawCustomSubmesh(item, iSubmesh, *pPass, *pConstants, camera))
                        continue;
                if (submeshes[static_cast<size_t>(iSubmesh)].m_eAlphaMode == VisMeshData_cl::AlphaMode::Blend) {
                    // The distance is that of the whole item, so the sub-meshes of one item are
                    // equal in the sort below.
                    transparent.push_back({&item, s, iSubmesh, item.m_position.GetDistance(camera.m_position)});
                    continue;
                }
                DrawSubmesh(item, iSubmesh, item.m_submeshes[s].m_pTexture, false);
            }
        }
        // Comes before the blended surfaces because these write no depth: a disc drawn after them
        // would darken a pane of glass in front of it as well.
        DrawBlobShadows(list, camera);
        // Farthest first, so that nearer surfaces blend over those behind: distances 10, 50 and 30
        // are drawn as 50, 30, 10. The stable sort keeps equal ones in list order, which stops
        // them from swapping between frames.
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const DrawCall& a, const DrawCall& b) { return a.m_fDistance > b.m_fDistance; });
        for (const DrawCall& call : transparent)
            DrawSubmesh(*call.m_pItem, call.m_iSubmesh, call.m_pItem->m_submeshes[call.m_submeshIndex].m_pTexture,
                        true);
        DrawLines(list, camera);
        glBindVertexArray(0);
        // Draw2D turns the depth test off itself too, as it also runs for contexts that have no
        // scene.
        glDisable(GL_DEPTH_TEST);
    }

    // Gathers all line and box items into one buffer and draws them with a single call. The depth
    // test is still on here, so solid surfaces hide lines behind them.
    void DrawLines(const VisDrawList_cl& list, const Camera& camera) {
        std::vector<LineVertex> lines;
        auto add = [&lines](const VisVector_cl& a, const VisVector_cl& b, VColorRef c) {
            const float r = c.r / 255.0f, g = c.g / 255.0f, bl = c.b / 255.0f, al = c.a / 255.0f;
            lines.push_back({a.x, a.y, a.z, r, g, bl, al});
            lines.push_back({b.x, b.y, b.z, r, g, bl, al});
        };
        for (const VisDrawList_cl::Item3D& item : list.Get3D()) {
            if (item.m_kind == "line") {
                add(item.m_position, item.m_end, item.m_color);
            } else if (item.m_kind == "box") {
                const VisVector_cl& a = item.m_position;
                const VisVector_cl& b = item.m_end;
                const VisVector_cl c[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                                           {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
                // Corners 0 to 3 go round the box at a's height and 4 to 7 round it at b's height.
                // The first four edges join the lower ring, the next four the upper one, and the
                // last four connect corner n with n + 4.
                const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                          {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
                for (const auto& e : edges)
                    add(c[e[0]], c[e[1]], item.m_color);
            }
        }
        if (lines.empty())
            return;
        glUseProgram(m_lineProgram);
        UniformMatrix(m_lineProgram, "uViewProjection", camera.m_viewProjection);
        glBindVertexArray(m_lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_lineVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lines.size() * sizeof(LineVertex)), lines.data(), GL_STREAM_DRAW);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_LINES, 0, GLsizei(lines.size()));
        glDisable(GL_BLEND);
    }

    // Maps a transparency type to GL blending. Types without a case of their own are blended by
    // alpha. The state remains for what follows, and Draw2D turns blending off at its end.
    void SetBlend(int iTransparency) {
        switch (iTransparency) {
        case VIS_TRANSP_MULTIPLICATIVE:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        case VIS_TRANSP_ADDITIVE:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case VIS_TRANSP_NONE:
            glDisable(GL_BLEND);
            break;
        default:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        }
    }

    // Expects the overlay program and vertex array to be bound, as Draw2D does once for all its
    // items. Without a texture the white one is used, so that the vertex colours show unchanged.
    void DrawQuads(const std::vector<Vertex2D>& vertices, VTextureObject* pTexture, int iTransparency) {
        if (vertices.empty())
            return;
        SetBlend(iTransparency);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D,
                      GetTexture(pTexture ? pTexture : Vision::TextureManager.GetPlainWhiteTexture()).m_id);
        glBindBuffer(GL_ARRAY_BUFFER, m_overlayVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex2D)), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    }

    static void AddQuad(std::vector<Vertex2D>& v, float x1, float y1, float x2, float y2, float u1, float v1, float u2,
                        float v2, const float* c) {
        // The corners run a top left, b top right, d bottom right, e bottom left, and the two
        // triangles share the diagonal from a to d.
        const Vertex2D a{x1, y1, u1, v1, c[0], c[1], c[2], c[3]}, b{x2, y1, u2, v1, c[0], c[1], c[2], c[3]},
            d{x2, y2, u2, v2, c[0], c[1], c[2], c[3]}, e{x1, y2, u1, v2, c[0], c[1], c[2], c[3]};
        v.insert(v.end(), {a, b, d, a, d, e});
    }

    // Lays the text out once and draws it with one call for each font page, since a draw call has
    // a single texture. Pages without a glyph in this text cost nothing, because DrawQuads returns
    // on an empty list.
    void DrawText(const VisFont_cl& font, const std::string& text, float x, float y, float fScale, const float* c,
                  int iTransparency) {
        std::vector<VisFont_cl::PlacedGlyph> glyphs;
        font.LayoutText(text.c_str(), x, y, fScale, glyphs);
        for (int page = 0; page < font.GetPageCount(); ++page) {
            std::vector<Vertex2D> vertices;
            for (const VisFont_cl::PlacedGlyph& g : glyphs)
                if (g.m_iPage == page)
                    AddQuad(vertices, g.m_x1, g.m_y1, g.m_x2, g.m_y2, g.m_u1, g.m_v1, g.m_u2, g.m_v2, c);
            DrawQuads(vertices, font.GetPageTexture(page), iTransparency);
        }
    }

    // Draws the 2D items in list order, later ones over earlier ones, and then the texts at world
    // positions. pCamera is null for a context without a scene, which leaves those world texts
    // out.
    void Draw2D(const VisDrawList_cl& list, const Camera* pCamera, int iWidth, int iHeight, bool bFlip) {
        glDisable(GL_DEPTH_TEST);
        glUseProgram(m_overlayProgram);
        glUniform2f(glGetUniformLocation(m_overlayProgram, "uScreenSize"), float(iWidth), float(iHeight));
        Uniform(m_overlayProgram, "uFlip", bFlip ? -1.0f : 1.0f);
        Uniform(m_overlayProgram, "uTexture", 0);
        glBindVertexArray(m_overlayVao);
        VisFont_cl* pBuiltIn = Vision::Fonts.GetBuiltInFont();
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (const VisDrawList_cl::Item2D& item : list.Get2D()) {
            if (item.m_bClipped) {
                glEnable(GL_SCISSOR_TEST);
                // The clip rectangle is widened to whole pixels, so a partly covered pixel is
                // still drawn: 10.4 to 20.2 becomes 10 to 21, a width of 11. An inverted rectangle
                // gives a size of 0, as OpenGL rejects negative ones.
                const int x = int(std::floor(item.m_clip[0])), y = int(std::floor(item.m_clip[1]));
                const int w = std::max(0, int(std::ceil(item.m_clip[2])) - x);
                const int h = std::max(0, int(std::ceil(item.m_clip[3])) - y);
                // OpenGL counts scissor rows from the bottom: on a height of 600 a clip at y = 100
                // with h = 50 starts at 600 - 100 - 50 = 450. In a mirrored render target the top
                // row is row 0, so y is used as it is.
                glScissor(x, bFlip ? y : iHeight - y - h, w, h);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            float color[4];
            Unpack(item.m_color, color);
            if (item.m_kind == "clear") {
                // Bit 1 selects colour, 2 depth and 4 stencil; no flags at all means all three.
                const int iFlags = item.m_iFlags == 0 ? 7 : item.m_iFlags;
                // glClear obeys the scissor rectangle, so it is switched off to clear the whole
                // target. The next item sets the scissor test again for itself.
                glDisable(GL_SCISSOR_TEST);
                glClearColor(color[0], color[1], color[2], color[3]);
                glClearDepth(item.m_fDepth);
                glClearStencil(item.m_iStencil);
                glClear(((iFlags & 1) ? GL_COLOR_BUFFER_BIT : 0) | ((iFlags & 2) ? GL_DEPTH_BUFFER_BIT : 0) |
                        ((iFlags & 4) ? GL_STENCIL_BUFFER_BIT : 0));
            } else if (item.m_kind == "quad" || item.m_kind == "mask") {
                std::vector<Vertex2D> vertices;
                AddQuad(vertices, item.m_x1, item.m_y1, item.m_x2, item.m_y2, item.m_u1, item.m_v1, item.m_u2,
                        item.m_v2, color);
                DrawQuads(vertices, item.m_spTexture, item.m_iTransparency);
            } else if (item.m_kind == "line") {
                // Core profiles have no wide lines: a line is a thin quad.
                const float dx = item.m_x2 - item.m_x1, dy = item.m_y2 - item.m_y1;
                // The lower limit avoids a division by zero. A line without length then has no
                // width either, and its quad covers no pixel.
                const float length = std::max(std::sqrt(dx * dx + dy * dy), 0.0001f);
                const float half = std::max(item.m_fWidth, 1.0f) * 0.5f;
                // The normal of the line, half the width long. From (0, 0) to (10, 0) with width 3
                // it is (0, 1.5), so the quad reaches 1.5 pixels to each side. Widths under 1 are
                // drawn as 1.
                const float nx = -dy / length * half, ny = dx / length * half;
                std::vector<Vertex2D> v;
                const Vertex2D a{item.m_x1 + nx, item.m_y1 + ny, 0, 0, color[0], color[1], color[2], color[3]};
                const Vertex2D b{item.m_x2 + nx, item.m_y2 + ny, 0, 0, color[0], color[1], color[2], color[3]};
                const Vertex2D c{item.m_x2 - nx, item.m_y2 - ny, 0, 0, color[0], color[1], color[2], color[3]};
                const Vertex2D d{item.m_x1 - nx, item.m_y1 - ny, 0, 0, color[0], color[1], color[2], color[3]};
                v.insert(v.end(), {a, b, c, a, c, d});
                DrawQuads(v, nullptr, VIS_TRANSP_ALPHA);
            } else if (item.m_kind == "fonttext" && item.m_pFont) {
                // Without blending the rectangles around the glyphs would be painted too, so a
                // text that asks for none is blended by alpha.
                DrawText(*item.m_pFont, item.m_text, item.m_x1, item.m_y1, item.m_fScale, color,
                         item.m_iTransparency == VIS_TRANSP_NONE ? VIS_TRANSP_ALPHA : item.m_iTransparency);
            } else if (item.m_kind == "message") {
                DrawText(*pBuiltIn, item.m_text, item.m_x1, item.m_y1, 1.0f, white, VIS_TRANSP_ALPHA);
            }
        }
        // The copy in Present and the clears of the next context obey the scissor test too, so a
        // clip left over from the last item would cut them.
        glDisable(GL_SCISSOR_TEST);
        // Texts at world positions, where they are in front of the camera.
        if (pCamera) {
            for (const VisDrawList_cl::Item3D& item : list.Get3D()) {
                if (item.m_kind != "message" && item.m_kind != "text")
                    continue;
                const float* m = pCamera->m_viewProjection.m;
                const VisVector_cl& p = item.m_position;
                // Clip coordinates computed by hand for x, y and w. The z row is not needed,
                // because these texts are drawn without a depth test and show through walls.
                const float cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
                const float cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
                const float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
                // Such a point is level with the camera or behind it; dividing by w would fail or
                // mirror it onto the screen.
                if (cw <= 0.0f)
                    continue;
                const float sx = (cx / cw * 0.5f + 0.5f) * float(iWidth);
                // The mirrored camera has already negated cy, so each case needs its own formula
                // to reach a row counted from the top. A point a quarter down a height of 600 has
                // cy / cw = 0.5 normally and -0.5 when mirrored; both give 150.
                const float sy = (bFlip ? (cy / cw * 0.5f + 0.5f) : (0.5f - cy / cw * 0.5f)) * float(iHeight);
                float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
                if (item.m_kind == "text") {
                    color[0] = item.m_color.r / 255.0f;
                    color[1] = item.m_color.g / 255.0f;
                    color[2] = item.m_color.b / 255.0f;
                    color[3] = item.m_color.a / 255.0f;
                }
                DrawText(*pBuiltIn, item.m_text, sx, sy, 1.0f, color, VIS_TRANSP_ALPHA);
            }
        }
        // The opaque surfaces of the next scene are drawn without setting the blend state, so it
        // has to be off when they start.
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }
};

// Builds the renderer step by step: SDL video, window, context, GL objects, then input. On failure
// it returns null with the reason in error, and the half-built renderer's destructor undoes the
// steps already taken.
std::unique_ptr<VisGLRenderer_cl> VisGLRenderer_cl::Create(const Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<VisGLRenderer_cl> spRenderer(new VisGLRenderer_cl());
    // Set straight after the subsystem has started, so that every early return below also shuts it
    // down again through the destructor.
    spRenderer->m_bOwnsVideo = true;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    WindowRecord record;
    GetWindowRecord(Vision::Video.GetWindowHandle(), record);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.m_bFullscreen)
        flags |= SDL_WINDOW_FULLSCREEN;
    // The requested size is in window units. With high-DPI windows the drawable can have more
    // pixels, which UpdateSize asks for separately.
    spRenderer->m_pWindow = SDL_CreateWindow(record.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             std::max(options.m_iWidth, 1), std::max(options.m_iHeight, 1), flags);
    if (!spRenderer->m_pWindow) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    spRenderer->m_title = record.title;
    spRenderer->m_bFullscreen = options.m_bFullscreen;
    spRenderer->m_pContext = SDL_GL_CreateContext(spRenderer->m_pWindow);
    if (!spRenderer->m_pContext) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // libepoxy gives the version as major * 10 + minor, so 33 stands for 3.3. The driver may
    // supply a different version from the one requested, hence the check.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is older than 3.3";
        return nullptr;
    }
    // A refused swap interval (some X servers) is not an error.
    SDL_GL_SetSwapInterval(options.m_bVSync ? 1 : 0);

    // From here on a context is current, which the GL calls in LoadProgram and LinkProgram need.
    auto spResources = std::make_unique<Resources>();
    spResources->m_meshProgram = LoadProgram("Mesh", kBuiltInMeshVertex, kBuiltInMeshFragment);
    spResources->m_overlayProgram = LoadProgram("Overlay", kBuiltInOverlayVertex, kBuiltInOverlayFragment);
    std::string lineError;
    spResources->m_lineProgram = LinkProgram(kLineVertex, kLineFragment, lineError);
    spResources->m_blobProgram = LinkProgram(kBlobVertex, kBlobFragment, lineError);
    // Anisotropic filtering became part of core OpenGL with 4.6; before that it takes the
    // extension.
    spResources->m_bAnisotropic =
        epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    glGenVertexArrays(1, &spResources->m_overlayVao);
    glBindVertexArray(spResources->m_overlayVao);
    glGenBuffers(1, &spResources->m_overlayVbo);
    glBindBuffer(GL_ARRAY_BUFFER, spResources->m_overlayVbo);
    // The vertex array stores this layout together with the buffer bound at the time, so the
    // drawing code just binds the array and refills the buffer. The offsets follow Vertex2D: 2
    // floats of position, 2 of texture coordinates, 4 of colour.
    const GLsizei stride2D = sizeof(Resources::Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride2D, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride2D, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride2D, reinterpret_cast<const void*>(4 * sizeof(float)));
    glGenVertexArrays(1, &spResources->m_lineVao);
    glBindVertexArray(spResources->m_lineVao);
    glGenBuffers(1, &spResources->m_lineVbo);
    glBindBuffer(GL_ARRAY_BUFFER, spResources->m_lineVbo);
    const GLsizei strideLine = sizeof(Resources::LineVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, strideLine, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, strideLine, reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenVertexArrays(1, &spResources->m_blobVao);
    glBindVertexArray(spResources->m_blobVao);
    glGenBuffers(1, &spResources->m_blobVbo);
    glBindBuffer(GL_ARRAY_BUFFER, spResources->m_blobVbo);
    const GLsizei strideBlob = sizeof(Resources::BlobVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, strideBlob, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, strideBlob, reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    spRenderer->m_spResources = std::move(spResources);

    // The window's title and show state are applied before its size is read, since maximising can
    // change the drawable.
    spRenderer->ApplyWindowRecord();
    spRenderer->UpdateSize();
    spRenderer->m_spInput = std::make_unique<SDLInputTranslator>();
    VInputDeviceManagerPC::AddBackend(spRenderer->m_spInput.get());
    return spRenderer;
}

// Takes everything down in the reverse order of Create. Each step is tested because Create may
// have stopped before it.
VisGLRenderer_cl::~VisGLRenderer_cl() {
    // The device manager was given a plain pointer to the input translator, so it has to be taken
    // off the list before the object is deleted.
    if (m_spInput)
        VInputDeviceManagerPC::RemoveBackend(m_spInput.get());
    m_spInput.reset();
    if (m_pContext) {
        // The destructor of Resources makes GL calls, so the context is made current and the
        // resources go before it is deleted.
        SDL_GL_MakeCurrent(m_pWindow, m_pContext);
        m_spResources.reset();
        SDL_GL_DeleteContext(m_pContext);
    }
    if (m_pWindow)
        SDL_DestroyWindow(m_pWindow);
    if (m_bOwnsVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Takes the window's size in pixels, not window units, and passes it on to Vision::Video. At least
// 1 is kept for each side, so that no division by the size fails. The off-screen frame follows at
// the next RenderFrame.
void VisGLRenderer_cl::UpdateSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_pWindow, &w, &h);
    m_iWidth = std::max(w, 1);
    m_iHeight = std::max(h, 1);
    Vision::Video.SetCurrentSize(m_iWidth, m_iHeight);
}

// Brings the SDL window into line with the window record that the program changes through its
// window handle. It runs once in Create and then every frame.
void VisGLRenderer_cl::ApplyWindowRecord() {
    WindowRecord record;
    if (!GetWindowRecord(Vision::Video.GetWindowHandle(), record))
        return;
    if (record.title != m_title) {
        m_title = record.title;
        SDL_SetWindowTitle(m_pWindow, m_title.c_str());
    }
    // Acts just when the command differs from the last one applied. Repeating it every frame would
    // undo a window the user has minimised or maximised.
    if (record.showCommand != m_iShowCommand) {
        m_iShowCommand = record.showCommand;
        switch (record.showCommand) {
        case SW_HIDE:
            SDL_HideWindow(m_pWindow);
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            SDL_MinimizeWindow(m_pWindow);
            break;
        case SW_SHOWMAXIMIZED:
            SDL_ShowWindow(m_pWindow);
            SDL_MaximizeWindow(m_pWindow);
            break;
        default:
            SDL_ShowWindow(m_pWindow);
            break;
        }
    }
}

// Runs at the start of every frame. A size change is handled here, before the frame is recorded
// and its buffers are made, so the whole frame uses one size.
void VisGLRenderer_cl::ProcessWindowEvents() {
    SDL_PumpEvents();
    SDL_Event event;
    // Takes the quit, application and window events out of the queue and leaves the input events
    // in it. SDL_PollEvent would remove those as well.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0) {
        if (event.type == SDL_QUIT)
            VisionApp_cl::RequestQuit();
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            UpdateSize();
    }
    // Events nobody reads (text input, drops, clipboard, ...) would otherwise fill SDL's queue.
    SDL_FlushEvents(SDL_TEXTEDITING, SDL_KEYDOWN + 0xFF);
    // The two ranges spare the key press and release events at the start of the keyboard range,
    // and the mouse, joystick and controller events between them.
    SDL_FlushEvents(SDL_FINGERDOWN, SDL_LASTEVENT);
    ApplyWindowRecord();
}

bool VisGLRenderer_cl::GetDisplayModes(std::vector<VVideoMode>& modes) const {
    modes.clear();
    // SDL returns a negative index when it cannot tell the display; the first one is used then.
    const int iDisplay = std::max(0, SDL_GetWindowDisplayIndex(m_pWindow));
    const int iCount = SDL_GetNumDisplayModes(iDisplay);
    // A negative count, SDL's sign of failure, skips the loop, so the list stays empty while the
    // result is still true. A mode that cannot be read is left out.
    for (int i = 0; i < iCount; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(iDisplay, i, &mode) != 0)
            continue;
        VVideoMode entry;
        entry.m_iXRes = mode.w;
        entry.m_iYRes = mode.h;
        entry.m_iRefreshRate = mode.refresh_rate;
        // SDL counts just the colour bits of formats such as RGB888, 24, although a pixel takes
        // 32. Such modes are listed as 32 bits; other depths, such as 16, pass unchanged.
        entry.m_iBPP = int(SDL_BITSPERPIXEL(mode.format)) == 24 ? 32 : int(SDL_BITSPERPIXEL(mode.format));
        modes.push_back(entry);
    }
    return true;
}

bool VisGLRenderer_cl::SetFullscreen(bool bFullscreen) {
    if (SDL_SetWindowFullscreen(m_pWindow, bFullscreen ? SDL_WINDOW_FULLSCREEN : 0) != 0)
        return false;
    // Changed after SDL has succeeded, because ChangeSize and ChangeVideoMode choose their way by
    // this flag.
    m_bFullscreen = bFullscreen;
    UpdateSize();
    return true;
}

// In a window the size is set directly. In fullscreen the display mode nearest to the requested
// size is chosen, so the size afterwards can differ from the request; UpdateSize reads the real
// one.
bool VisGLRenderer_cl::ChangeSize(int iWidth, int iHeight) {
    if (iWidth < 1 || iHeight < 1)
        return false;
    if (m_bFullscreen) {
        SDL_DisplayMode wanted{}, closest{};
        wanted.w = iWidth;
        wanted.h = iHeight;
        if (!SDL_GetClosestDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(m_pWindow)), &wanted, &closest) ||
            SDL_SetWindowDisplayMode(m_pWindow, &closest) != 0)
            return false;
    } else {
        SDL_SetWindowSize(m_pWindow, iWidth, iHeight);
    }
    UpdateSize();
    return true;
}

bool VisGLRenderer_cl::ChangeVideoMode(int iWidth, int iHeight, bool bFullscreen) {
    // The fullscreen state is switched first, because ChangeSize treats a window and a fullscreen
    // display differently and has to see the new state.
    if (bFullscreen != m_bFullscreen && !SetFullscreen(bFullscreen))
        return false;
    return ChangeSize(iWidth, iHeight);
}

// Produces one picture: window events, recording, drawing each context, showing the result,
// cleaning up. The recorder fills the draw lists that the loop below reads, so it has to run
// first.
void VisGLRenderer_cl::RenderFrame() {
    ProcessWindowEvents();
    VisNullRenderer_cl& recorder = VisNullRenderer_cl::GetInstance();
    recorder.RenderFrame();
    SDL_GL_MakeCurrent(m_pWindow, m_pContext);
    m_spResources->EnsureFrame(m_iWidth, m_iHeight);
    for (const VisNullRenderer_cl::RenderedContext& record : recorder.GetLastFrameContexts()) {
        // The main context's draw list is kept by the recorder itself; the other contexts carry
        // theirs in the record.
        const bool bMain = record.m_spContext == VisRenderContext_cl::GetMainRenderContext();
        DrawContext(record, bMain ? recorder.GetLastFrameDrawList() : record.m_drawList, bMain);
    }
    Present();
    // Runs after all contexts are drawn, so textures released during the frame are dropped now and
    // not while a draw may still use them.
    m_spResources->Collect();
}

void VisGLRenderer_cl::DrawContext(const VisNullRenderer_cl::RenderedContext& record, const VisDrawList_cl& list,
                                   bool bMain) {
    Resources& r = *m_spResources;
    VTextureObject* pTarget = bMain ? nullptr : record.m_spContext->GetRenderTarget();
    int iWidth = m_iWidth, iHeight = m_iHeight;
    if (pTarget) {
        // A new or resized target gets its framebuffer in this call, so it has to come before the
        // binding and before its size is read.
        Resources::Texture& target = r.GetTexture(pTarget);
        glBindFramebuffer(GL_FRAMEBUFFER, target.m_fbo);
        iWidth = target.m_iWidth;
        iHeight = target.m_iHeight;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, r.m_frameFbo);
    }
    glViewport(0, 0, iWidth, iHeight);
    // Render targets are drawn upside down, so that their first row is the picture's top, as for loaded textures.
    const bool bFlip = pTarget != nullptr;
    // A context with a render loop of its own, other than the main one, gets its 2D items alone:
    // the target is neither cleared here nor is a scene drawn.
    const bool bScene = bMain || !record.m_spContext->GetRenderLoop();
    const Camera camera = MakeCamera(record.m_view, iWidth, iHeight, bFlip);
    if (bScene) {
        const VisWorld_cl& world = Vision::GetWorld();
        // The background takes the fog's colour, so that distant, fully fogged surfaces merge into
        // it. Without fog it is black.
        float fog[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        if (world.IsLinearDepthFogEnabled()) {
            fog[0] = world.GetLinearDepthFogColor().r / 255.0f;
            fog[1] = world.GetLinearDepthFogColor().g / 255.0f;
            fog[2] = world.GetLinearDepthFogColor().b / 255.0f;
        }
        glClearColor(fog[0], fog[1], fog[2], fog[3]);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Shadow maps fall on the main context's scene only.
        r.RenderShadowMap(bMain ? VisNullRenderer_cl::GetInstance().GetLastFrameRecord().m_shadowMap
                                : VisNullRenderer_cl::FrameRecord::ShadowMap(),
                          list);
        r.Draw3D(list, camera);
    }
    // Drawn last so that it lies over the scene, and with the same flip as the camera, so that
    // both parts of the picture agree.
    r.Draw2D(list, bScene ? &camera : nullptr, iWidth, iHeight, bFlip);
}

// Copies the off-screen frame to the window and swaps. Source and window have the same size, as
// RenderFrame called EnsureFrame with it, so the nearest filter copies pixels one to one.
void VisGLRenderer_cl::Present() {
    Resources& r = *m_spResources;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.m_frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, m_iWidth, m_iHeight);
    glBlitFramebuffer(0, 0, m_iWidth, m_iHeight, 0, 0, m_iWidth, m_iHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Sets the read binding back as well; the blit needed two different framebuffers for reading
    // and drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(m_pWindow);
}

// Copies a rectangle of the last drawn frame, with iY counted from the top, as tightly packed BGR.
// pBGR has to hold iWidth * iHeight * 3 bytes.
bool VisGLRenderer_cl::ReadScreen(int iX, int iY, int iWidth, int iHeight, uint8_t* pBGR) const {
    Resources& r = *m_spResources;
    // A rectangle that leaves the frame is refused, not cut to fit. Before the first RenderFrame
    // there is no frame to read and the result is false as well. The limits are the frame's own
    // size, which can lag behind the window's until the next frame.
    if (!pBGR || !r.m_frameFbo || iX < 0 || iY < 0 || iWidth < 1 || iHeight < 1 || iX + iWidth > r.m_iFrameWidth ||
        iY + iHeight > r.m_iFrameHeight)
        return false;
    SDL_GL_MakeCurrent(m_pWindow, m_pContext);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.m_frameFbo);
    // Rows are written without padding, so 5 pixels take 15 bytes. For the read below, a rectangle
    // 100 rows high at the top of a 600-row frame starts at OpenGL row 600 - 0 - 100 = 500.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL's rows start at the bottom: the bottom-up layout the capture promises.
    glReadPixels(iX, r.m_iFrameHeight - iY - iHeight, iWidth, iHeight, GL_BGR, GL_UNSIGNED_BYTE, pBGR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}
