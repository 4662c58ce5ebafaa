#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// ---- data laid out for the GPU ----

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};
static_assert(sizeof(MeshVertex) == 36);

struct InstanceData {
    float model[16];
    float normal[9];
    float tint[4];
};
static_assert(sizeof(InstanceData) == 29 * sizeof(float));
static_assert(sizeof(UIVertex) == 24 && offsetof(UIVertex, uv) == 12 && offsetof(UIVertex, color) == 20,
              "UIVertex is uploaded as it is");
static_assert(sizeof(UIDrawVertex) == 36 && offsetof(UIDrawVertex, uv) == 12 &&
                  offsetof(UIDrawVertex, color) == 20 && offsetof(UIDrawVertex, outlineColor) == 24 &&
                  offsetof(UIDrawVertex, outlineWidth) == 28 && offsetof(UIDrawVertex, shading) == 32,
              "UIDrawVertex is uploaded as it is");

enum class Blend { None, Alpha, Additive, Multiply };

struct DrawItem {
    Mesh* mesh = nullptr;
    Material* material = nullptr; // the renderer's own (tags, queue)
    ParticleSystem* particles = nullptr;
    MeshRenderer* renderer = nullptr;
    Bounds worldBounds;
    float distance = 0.0f; // along the camera's forward
    int queue = 2000;
    int sortingOrder = 0;
    int layer = 0;
    int instance = 0;   // index into the frame's instance data
    uint32_t order = 0; // stable tie-break
};

struct MeshLocations {
    int viewProjection = -1, uvTransform = -1, texture = -1, color = -1, mode = -1, toLight = -1,
        lightColor = -1, ambient = -1, emission = -1;
};
struct ProjectorLocations {
    int viewProjection = -1, projector = -1, texture = -1, tint = -1, toProjector = -1;
};
struct SkyLocations {
    int inverseViewProjection = -1, sky = -1, horizon = -1, ground = -1;
};
struct SpriteLocations {
    int viewProjection = -1;
};
struct UILocations {
    int viewProjection = -1;
};

struct PassInfo {
    bool active = false;
    bool depthTested = false; // a camera pass: UI tests against its depth
    Rect viewport;
    Rect target; // the GL viewport: viewport in whole pixels
    Rect keep;   // what may be drawn (whole pixels): the rest is hidden by UI drawn later
};

// Pixels a UI quad will replace, and the camera in whose pass it is drawn
// (the index into the frame's cameras; their count for the overlay).
struct CoverRect {
    size_t camera = 0;
    Rect pixels;
};

struct State {
    uint32_t generation = 0;
    bool ready = false;
    ShaderProgram meshProgram, projectorProgram, skyProgram, spriteProgram, uiProgram, uiImageProgram;
    MeshLocations meshLoc;
    ProjectorLocations projectorLoc;
    SkyLocations skyLoc;
    SpriteLocations spriteLoc;
    UILocations uiLoc, uiImageLoc;
    GLuint instanceVbo = 0, spriteVao = 0, spriteVbo = 0, spriteIbo = 0, emptyVao = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;

    Ref<RenderTexture> screenRef;
    Renderer::UIHook hook;
    RenderStats stats, frame;
    PassInfo pass;
    // Before the cameras draw, the UI hook runs once for every camera and
    // the overlay with `collecting` set: DrawUI then only notes the lists'
    // covers.
    bool collecting = false;
    float coverSampleMargin = 0.0f; // 0.5 on a multisampled screen: whole pixels only
    size_t collectingFor = 0;
    std::vector<CoverRect> covers;
    std::vector<Rect> coverScratch;
    // A camera drawing into a texture keeps its last picture while what it
    // would draw from is the same to the byte: the hook's run for it (with
    // `collecting`) writes what its UI draws into uiRecords, and its pass
    // records the rest into `record` before it draws (RecordPass). uiBlocked:
    // its UI samples something that may change unseen.
    bool recordingUI = false;
    std::vector<std::vector<uint8_t>> uiRecords;
    std::vector<char> uiBlocked;
    std::vector<uint8_t> uiOutside; // per vertex of the list being noted: OutsideSides
    std::vector<uint8_t> record;

    // Reused every frame.
    std::vector<Camera*> cameras;
    std::vector<DrawItem> opaque, transparent;
    std::vector<InstanceData> instances, instancesSorted;
    std::vector<UIVertex> spriteVertices;
    std::vector<uint32_t> spriteIndices;
    std::vector<MeshVertex> meshUpload;
    std::vector<uint32_t> indexUpload;
    std::vector<Vector3> normalScratch;

    // GL state cache; reset at the start of every frame. The textures are
    // also forgotten whenever texture code has bound or deleted one of its
    // own (GpuContext::textureBindings), which happens mid-frame: uploads,
    // and render targets made or resized on first use.
    GLuint program = ~0u;
    GLuint texture[2] = {~0u, ~0u}; // per texture unit
    uint32_t textureBindings = 0;
    int blend = -1;
    int depthTest = -1, depthWrite = -1, cull = -1;
};

State& S() {
    static State state;
    return state;
}

struct RendererModule : EngineModule {
    RendererModule() { Engine::RegisterModule(this); }
    void OnRender() override {
        if (GpuContext::current()) Renderer::RenderFrame();
    }
} rendererModule;

// ---- GL state helpers ----

void ForgetStateCache() {
    State& s = S();
    s.program = ~0u;
    s.texture[0] = s.texture[1] = ~0u;
    s.blend = s.depthTest = s.depthWrite = s.cull = -1;
}

void UseProgram(const ShaderProgram& p) {
    State& s = S();
    if (s.program != p.handle()) {
        glUseProgram(p.handle());
        s.program = p.handle();
        ++s.frame.setPassCalls;
    }
}

// Binds `handle` to texture unit `unit` (0 or 1). Get the handles of every
// texture to bind first (TextureHandle may upload, which binds textures of
// its own), then bind them.
void BindTexture(GLuint handle, int unit = 0) {
    State& s = S();
    if (s.textureBindings != GpuContext::textureBindings()) {
        s.textureBindings = GpuContext::textureBindings();
        s.texture[0] = s.texture[1] = ~0u;
    }
    if (s.texture[unit] != handle) {
        glActiveTexture(unit == 0 ? GL_TEXTURE0 : GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, handle);
        s.texture[unit] = handle;
    }
}

void SetBlend(Blend b) {
    State& s = S();
    if (s.blend == static_cast<int>(b)) return;
    s.blend = static_cast<int>(b);
    switch (b) {
    case Blend::None:
        glDisable(GL_BLEND);
        return;
    case Blend::Alpha:
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case Blend::Additive:
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case Blend::Multiply:
        glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
        break;
    }
    glEnable(GL_BLEND);
}

void SetDepth(bool test, bool write) {
    State& s = S();
    if (s.depthTest != static_cast<int>(test)) {
        if (test)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        s.depthTest = test;
    }
    if (s.depthWrite != static_cast<int>(write)) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        s.depthWrite = write;
    }
}

void SetCull(bool cull) {
    State& s = S();
    if (s.cull == static_cast<int>(cull)) return;
    if (cull)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    s.cull = cull;
}

Blend BlendOf(const Material* m) {
    if (!m->isTransparent()) return Blend::None;
    return m->blendMode == BlendMode::Additive ? Blend::Additive : Blend::Alpha;
}

GLuint TextureHandle(const Texture* constTexture) {
    // Uploading on first use changes the texture's GPU side, not its picture.
    auto* t = const_cast<Texture*>(constTexture);
    if (t) {
        if (GLuint h = t->BindableHandle()) return h;
    }
    return Texture::White()->BindableHandle();
}

// ---- programs and buffers ----

bool BuildPrograms() {
    State& s = S();
    bool ok = s.meshProgram.Build("Mesh", BuiltinShaders::MeshVertex, BuiltinShaders::MeshFragment);
    ok = s.projectorProgram.Build("Projector", BuiltinShaders::ProjectorVertex,
                                  BuiltinShaders::ProjectorFragment) &&
         ok;
    ok = s.skyProgram.Build("Sky", BuiltinShaders::SkyVertex, BuiltinShaders::SkyFragment) && ok;
    ok = s.spriteProgram.Build("Sprite", BuiltinShaders::SpriteVertex, BuiltinShaders::SpriteFragment) && ok;
    ok = s.uiProgram.Build("UI", BuiltinShaders::UIVertex, BuiltinShaders::UIFragment) && ok;
    ok = s.uiImageProgram.Build("UI images", BuiltinShaders::UIVertex, BuiltinShaders::UIImageFragment) && ok;
    if (!ok) return false;

    ShaderProgram& m = s.meshProgram;
    s.meshLoc = {m.Uniform("uViewProjection"), m.Uniform("uUVTransform"), m.Uniform("uTexture"),
                 m.Uniform("uColor"),          m.Uniform("uMode"),        m.Uniform("uToLight"),
                 m.Uniform("uLightColor"),     m.Uniform("uAmbient"),     m.Uniform("uEmission")};
    ShaderProgram& p = s.projectorProgram;
    s.projectorLoc = {p.Uniform("uViewProjection"), p.Uniform("uProjector"), p.Uniform("uTexture"),
                      p.Uniform("uTint"), p.Uniform("uToProjector")};
    ShaderProgram& k = s.skyProgram;
    s.skyLoc = {k.Uniform("uInverseViewProjection"), k.Uniform("uSky"), k.Uniform("uHorizon"),
                k.Uniform("uGround")};
    ShaderProgram& u = s.spriteProgram;
    s.spriteLoc = {u.Uniform("uViewProjection")};
    ShaderProgram& ui = s.uiProgram;
    s.uiLoc = {ui.Uniform("uViewProjection")};
    ShaderProgram& uiImages = s.uiImageProgram;
    s.uiImageLoc = {uiImages.Uniform("uViewProjection")};
    for (ShaderProgram* prog : {&m, &p, &u, &ui, &uiImages}) {
        glUseProgram(prog->handle());
        glUniform1i(prog->Uniform("uTexture"), 0);
    }
    glUseProgram(ui.handle());
    glUniform1i(ui.Uniform("uGlyphs"), 1);
    glUseProgram(0);
    return true;
}

// Makes sure the programs and shared buffers exist in the current context.
bool EnsureGpu() {
    State& s = S();
    if (!GpuContext::current()) return false;
    if (s.generation == GpuContext::generation()) return s.ready;
    // A new context: whatever we had belongs to a context that is gone.
    s.meshProgram.Forget();
    s.projectorProgram.Forget();
    s.skyProgram.Forget();
    s.spriteProgram.Forget();
    s.uiProgram.Forget();
    s.uiImageProgram.Forget();
    s.generation = GpuContext::generation();
    s.ready = false;
    if (!BuildPrograms()) return false;

    glGenBuffers(1, &s.instanceVbo);
    glGenVertexArrays(1, &s.emptyVao);
    glGenVertexArrays(1, &s.spriteVao);
    glGenBuffers(1, &s.spriteVbo);
    glGenBuffers(1, &s.spriteIbo);
    glBindVertexArray(s.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.spriteVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.spriteIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex), reinterpret_cast<void*>(20));

    glGenVertexArrays(1, &s.uiVao);
    glGenBuffers(1, &s.uiVbo);
    glGenBuffers(1, &s.uiIbo);
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.uiIbo);
    const GLsizei uiStride = sizeof(UIDrawVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride, reinterpret_cast<void*>(20));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride, reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(28));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_UNSIGNED_BYTE, GL_FALSE, uiStride, reinterpret_cast<void*>(32));
    glBindVertexArray(0);
    glFrontFace(GL_CW); // meshes are wound clockwise seen from the front
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    s.ready = true;
    return true;
}

// Uploads a mesh (again, when it changed). False when it cannot be drawn.
bool EnsureMesh(Mesh* mesh) {
    State& s = S();
    Mesh::Gpu& g = mesh->gpu;
    if (g.generation != GpuContext::generation()) g = Mesh::Gpu{};
    if (g.vao != 0 && g.version == mesh->version()) return g.indexCount > 0;
    if (!mesh->IsValid()) {
        if (!g.invalidLogged || g.version != mesh->version()) {
            Debug::LogError(
                "[Renderer]: mesh '" + mesh->name +
                "' cannot be drawn: its arrays do not match its vertex count or an index is out of range");
        }
        g.invalidLogged = true;
        g.version = mesh->version();
        g.generation = GpuContext::generation();
        g.indexCount = 0;
        return false;
    }
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& uv = mesh->uv();
    const auto& col = mesh->colors();
    const std::vector<Vector3>* normals = &n;
    if (n.empty()) {
        // No normals: smooth ones, so lit materials still shade.
        s.normalScratch.assign(v.size(), Vector3());
        const auto& t = mesh->triangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            Vector3 f = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            for (int k = 0; k < 3; ++k)
                s.normalScratch[t[i + k]] += f;
        }
        for (auto& x : s.normalScratch)
            x = x.normalized();
        normals = &s.normalScratch;
    }
    s.meshUpload.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        MeshVertex& mv = s.meshUpload[i];
        mv.position[0] = v[i].x, mv.position[1] = v[i].y, mv.position[2] = v[i].z;
        const Vector3& nn = (*normals)[i];
        mv.normal[0] = nn.x, mv.normal[1] = nn.y, mv.normal[2] = nn.z;
        mv.uv[0] = uv.empty() ? 0.0f : uv[i].x;
        mv.uv[1] = uv.empty() ? 0.0f : uv[i].y;
        Color c = col.empty() ? Color::white() : col[i];
        auto byte = [](float f) { return static_cast<uint8_t>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
        mv.color[0] = byte(c.r), mv.color[1] = byte(c.g), mv.color[2] = byte(c.b), mv.color[3] = byte(c.a);
    }
    const auto& tris = mesh->triangles();
    s.indexUpload.assign(tris.begin(), tris.end());

    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.meshUpload.size() * sizeof(MeshVertex)),
                 s.meshUpload.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indexUpload.size() * sizeof(uint32_t)),
                 s.indexUpload.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<void*>(32));
    for (GLuint a = 4; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.generation = GpuContext::generation();
    g.version = mesh->version();
    g.indexCount = static_cast<int>(tris.size());
    g.invalidLogged = false;
    return g.indexCount > 0;
}

// Points the per-instance attributes of the bound mesh VAO at instance `first`.
void PointInstances(int first) {
    State& s = S();
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    const auto base = static_cast<size_t>(first) * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + 64 + c * 12));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 100));
}

void DrawInstanced(Mesh* mesh, int firstInstance, int count) {
    State& s = S();
    glBindVertexArray(mesh->gpu.vao);
    PointInstances(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++s.frame.drawCalls;
    s.frame.instances += count;
    s.frame.triangles += mesh->gpu.indexCount / 3 * count;
}

// ---- culling ----

struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        auto row = [&](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
        Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    bool Sees(const Bounds& b) const {
        for (const Vector4& p : planes) {
            float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
            float r =
                std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
            if (d + r < 0.0f) return false;
        }
        return true;
    }
};

bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
}

void FillInstance(InstanceData& d, const Matrix4x4& model, Color tint) {
    std::memcpy(d.model, model.m, sizeof(d.model));
    // Normal matrix: inverse transpose of the upper 3x3.
    const float a = model(0, 0), b = model(0, 1), c = model(0, 2);
    const float e = model(1, 0), f = model(1, 1), g = model(1, 2);
    const float h = model(2, 0), i = model(2, 1), j = model(2, 2);
    const float c00 = f * j - g * i, c01 = -(e * j - g * h), c02 = e * i - f * h;
    const float c10 = -(b * j - c * i), c11 = a * j - c * h, c12 = -(a * i - b * h);
    const float c20 = b * g - c * f, c21 = -(a * g - c * e), c22 = a * f - b * e;
    float det = a * c00 + b * c01 + c * c02;
    float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // inverse = cofactor^T / det; its transpose = cofactor / det, stored by columns.
    d.normal[0] = c00 * inv, d.normal[1] = c10 * inv, d.normal[2] = c20 * inv;
    d.normal[3] = c01 * inv, d.normal[4] = c11 * inv, d.normal[5] = c21 * inv;
    d.normal[6] = c02 * inv, d.normal[7] = c12 * inv, d.normal[8] = c22 * inv;
    d.tint[0] = tint.r, d.tint[1] = tint.g, d.tint[2] = tint.b, d.tint[3] = tint.a;
}

// ---- passes ----

struct CameraView {
    Camera* camera = nullptr;
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 forward;
    Vector3 right;
    Vector3 up;
    Shader* replacement = nullptr;
    GLuint ownTarget = 0; // the colour texture being drawn into (never sampled in the pass)
    Rect viewport;        // in target pixels
    Rect keep;            // the part of viewport drawn (the rest is hidden by UI drawn later)
};

// Which shading a renderer's material gets under this camera; false: skip it.
bool ReplacementAllows(const CameraView& v, const Material* m) {
    if (!v.replacement) return true;
    const std::string& want = v.replacement->renderType;
    return want.empty() || want == m->renderType();
}

void Collect(const CameraView& v) {
    State& s = S();
    s.opaque.clear();
    s.transparent.clear();
    s.instances.clear();
    Frustum frustum(v.viewProjection);
    const int mask = v.camera->cullingMask;
    uint32_t order = 0;
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!r->node || !InMask(mask, r->node->layer)) continue;
        Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        Material* mat = r->sharedMaterial();
        if (!ReplacementAllows(v, mat)) continue;
        Matrix4x4 model = r->transform->localToWorldMatrix();
        Bounds wb = mesh->bounds().Transformed(model);
        if (!frustum.Sees(wb)) continue;
        if (!EnsureMesh(mesh)) continue;
        DrawItem item;
        item.mesh = mesh;
        item.material = mat;
        item.renderer = r;
        item.worldBounds = wb;
        item.distance = Vector3::Dot(wb.center - v.position, v.forward);
        item.queue = v.replacement ? 2000 : mat->queue();
        item.sortingOrder = r->sortingOrder;
        item.layer = r->node->layer;
        item.instance = static_cast<int>(s.instances.size());
        item.order = order++;
        s.instances.emplace_back();
        Color tint = r->color;
        FillInstance(s.instances.back(), model, tint);
        (item.queue < 2500 ? s.opaque : s.transparent).push_back(item);
    }
    if (!v.replacement) {
        for (ParticleSystem* p : ParticleSystem::all()) {
            if (!p->node || !InMask(mask, p->node->layer) || p->particleCount() == 0) continue;
            DrawItem item;
            item.particles = p;
            item.material = p->sharedMaterial();
            Vector3 at = p->transform ? p->transform->position() : Vector3::zero();
            item.distance = Vector3::Dot(at - v.position, v.forward);
            item.queue = std::max(2500, item.material->queue());
            item.layer = p->node->layer;
            item.order = order++;
            s.transparent.push_back(item);
        }
    }
    std::sort(s.opaque.begin(), s.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.material != b.material) return a.material->GetInstanceID() < b.material->GetInstanceID();
        if (a.mesh != b.mesh) return a.mesh->GetInstanceID() < b.mesh->GetInstanceID();
        return a.order < b.order;
    });
    std::sort(s.transparent.begin(), s.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance; // far first
        return a.order < b.order;
    });
    // Instances in draw order, so batches are contiguous runs.
    std::vector<InstanceData>& sorted = s.instancesSorted;
    sorted.resize(s.instances.size());
    int next = 0;
    for (auto* list : {&s.opaque, &s.transparent})
        for (DrawItem& item : *list) {
            if (item.particles) continue;
            sorted[next] = s.instances[item.instance];
            item.instance = next++;
        }
    s.instances.swap(sorted);
}

// The collected instances to the GPU, for the pass about to draw them.
void UploadInstances() {
    State& s = S();
    if (!s.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instances.size() * sizeof(InstanceData)),
                     s.instances.data(), GL_STREAM_DRAW);
    }
}

// ---- keeping a texture camera's last picture ----

// Appends plain values, byte for byte, to a pass record.
class RecordWriter {
public:
    explicit RecordWriter(std::vector<uint8_t>& out) : out_(out) {}
    template <class T> void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof(T));
    }
    void Bytes(const void* data, size_t size) {
        const auto* b = static_cast<const uint8_t*>(data);
        out_.insert(out_.end(), b, b + size);
    }
    void String(const std::string& text) {
        Put(text.size());
        Bytes(text.data(), text.size());
    }
    // A texture the pass samples, its GPU copy brought up to date first (as
    // the pass would). False when what it holds can change without a
    // version: a render target, or a copy that cannot be uploaded.
    bool Sampled(const Texture* texture) {
        Put(texture);
        if (!texture) return true;
        if (texture->isRenderTarget()) return false;
        TextureHandle(texture);
        if (texture->gpuDirty) return false;
        Put(texture->GetInstanceID());
        Put(texture->contentVersion());
        Put(texture->glHandle);
        return true;
    }

private:
    std::vector<uint8_t>& out_;
};

// What a material gives the draws that use it; false when it samples a
// texture whose contents have no version.
bool RecordMaterial(RecordWriter& w, const Material* m) {
    w.Put(m->GetInstanceID());
    w.Put(m->color);
    bool ok = w.Sampled(m->texture.get());
    w.Put(m->textureScale);
    w.Put(m->textureOffset);
    w.Put(m->lit);
    w.Put(m->emission);
    w.Put(m->blendMode);
    w.Put(m->queue());
    w.Put(m->doubleSided);
    w.Put(m->zWrite);
    w.Put(m->namedTextures().size());
    for (const auto& [name, texture] : m->namedTextures()) {
        w.String(name);
        ok = w.Sampled(texture.get()) && ok;
    }
    w.Put(m->namedColors().size());
    for (const auto& [name, color] : m->namedColors()) {
        w.String(name);
        w.Put(color);
    }
    return ok;
}

// Writes into S().record everything the collected pass of `v` into `rt`
// draws from, in draw order. False when the pass may not be left out
// whatever the record says: it draws particles or projectors, or samples
// something whose contents can change without a version.
bool RecordPass(const CameraView& v, RenderTexture* rt, const Rect& px, const std::vector<uint8_t>& ui) {
    State& s = S();
    const Camera* camera = v.camera;
    for (Projector* p : Projector::all())
        if (p->node && InMask(camera->cullingMask, p->node->layer)) return false;
    for (const DrawItem& item : s.transparent)
        if (item.particles) return false;

    s.record.clear();
    RecordWriter w(s.record);
    w.Put(camera);
    w.Put(camera->GetInstanceID());
    w.Put(GpuContext::generation());
    w.Put(rt->GetInstanceID());
    w.Put(rt->glHandle);
    w.Put(rt->width());
    w.Put(rt->height());
    w.Put(rt->samples());
    w.Put(rt->depth);
    w.Put(px);
    w.Put(v.viewProjection);
    w.Put(camera->clearFlags);
    w.Put(camera->backgroundColor);
    w.Put(camera->cullingMask);
    w.Put(v.replacement);
    if (v.replacement) {
        w.Put(v.replacement->kind);
        w.Put(v.replacement->color);
    }
    const Light* light = Light::main();
    w.Put(light != nullptr);
    if (light) {
        w.Put(light->direction());
        w.Put(light->color);
        w.Put(light->intensity);
    }
    w.Put(RenderSettings::ambientLight);
    if (camera->clearFlags == CameraClearFlags::Skybox) {
        w.Put(RenderSettings::skyColor);
        w.Put(RenderSettings::horizonColor);
        w.Put(RenderSettings::groundColor);
    }
    bool ok = true;
    for (const std::vector<DrawItem>* list : {&s.opaque, &s.transparent}) {
        w.Put(list->size());
        const Material* last = nullptr;
        for (const DrawItem& item : *list) {
            w.Put(item.mesh);
            w.Put(item.mesh->GetInstanceID());
            w.Put(item.mesh->version());
            w.Put(s.instances[static_cast<size_t>(item.instance)]);
            w.Put(item.material);
            if (item.material != last) ok = RecordMaterial(w, item.material) && ok;
            last = item.material;
        }
    }
    w.Put(ui.size());
    w.Bytes(ui.data(), ui.size());
    return ok;
}

// Which sides of the view (a bit each: left, right, bottom, top, near,
// far) a clip-space point lies beyond, by a margin, so no rounding of the
// GPU's own transform can bring it inside.
uint8_t OutsideSides(const Vector4& c) {
    const float m = 1e-4f * (std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z) + std::fabs(c.w)) + 1e-6f;
    return static_cast<uint8_t>((c.x < -c.w - m) | (c.x > c.w + m) << 1 | (c.y < -c.w - m) << 2 |
                                (c.y > c.w + m) << 3 | (c.z < -c.w - m) << 4 | (c.z > c.w + m) << 5);
}

// The hook's list for a texture camera, noted while collecting: what DrawUI
// would draw of it into the camera's view, to the byte. A triangle whose
// three corners lie beyond the same side of the view draws nothing there,
// so it is left out: world-space labels elsewhere in the world (damage
// numbers over the battle) are in the same lists, and change every frame.
void RecordUI(const UIDrawList& list) {
    State& s = S();
    if (list.commands.empty() || list.indices.empty()) return; // DrawUI draws nothing
    std::vector<uint8_t>& out = s.uiRecords[s.collectingFor];
    RecordWriter w(out);
    s.uiOutside.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i)
        s.uiOutside[i] = OutsideSides(list.viewProjection * Vector4(list.vertices[i].position, 1.0f));
    w.Put(list.viewProjection);
    const auto indexTotal = static_cast<uint32_t>(list.indices.size());
    const size_t vertexTotal = list.vertices.size();
    bool ok = true;
    for (const UIDrawCommand& c : list.commands) {
        if (c.indexCount == 0 || c.indexOffset >= indexTotal) continue;
        const uint32_t end = c.indexOffset + std::min(c.indexCount, indexTotal - c.indexOffset);
        size_t countAt = 0;
        uint32_t shown = 0;
        for (uint32_t k = c.indexOffset; k + 3 <= end; k += 3) {
            const uint32_t* t = &list.indices[k];
            if (t[0] >= vertexTotal || t[1] >= vertexTotal || t[2] >= vertexTotal) {
                ok = false; // what the GPU would read there is not known
                continue;
            }
            if (s.uiOutside[t[0]] & s.uiOutside[t[1]] & s.uiOutside[t[2]]) continue;
            if (shown++ == 0) {
                ok = w.Sampled(c.texture) && ok;
                ok = w.Sampled(c.glyphAtlas) && ok;
                w.Put(c.hasClip);
                w.Put(c.clip);
                w.Put(c.shadings); // which program draws it
                countAt = out.size();
                w.Put(shown);
            }
            for (int corner = 0; corner < 3; ++corner)
                w.Put(list.vertices[t[corner]]);
        }
        if (shown > 0) std::memcpy(out.data() + countAt, &shown, sizeof(shown));
    }
    if (!ok) s.uiBlocked[s.collectingFor] = 1;
}

void SetMeshMaterial(const CameraView& v, const Material* m) {
    State& s = S();
    const MeshLocations& L = s.meshLoc;
    if (v.replacement) {
        int mode = v.replacement->kind == ShaderKind::SolidColor ? 2
                   : v.replacement->kind == ShaderKind::Unlit    ? 1
                                                                 : 0;
        Color c = mode == 2 ? v.replacement->color : m->color;
        glUniform1i(L.mode, mode);
        glUniform4f(L.color, c.r, c.g, c.b, c.a);
    } else {
        glUniform1i(L.mode, m->lit ? 0 : 1);
        glUniform4f(L.color, m->color.r, m->color.g, m->color.b, m->color.a);
    }
    glUniform3f(L.emission, m->emission.r * m->emission.a, m->emission.g * m->emission.a,
                m->emission.b * m->emission.a);
    glUniform4f(L.uvTransform, m->textureScale.x, m->textureScale.y, m->textureOffset.x, m->textureOffset.y);
    GLuint tex = TextureHandle(m->texture.get());
    if (tex == v.ownTarget) tex = TextureHandle(nullptr); // never sample what is being drawn into
    BindTexture(tex);
    ++s.frame.setPassCalls;
}

void BeginMeshProgram(const CameraView& v) {
    State& s = S();
    UseProgram(s.meshProgram);
    const MeshLocations& L = s.meshLoc;
    glUniformMatrix4fv(L.viewProjection, 1, GL_FALSE, v.viewProjection.m);
    Light* light = Light::main();
    Vector3 toLight = light ? -light->direction() : Vector3(0, 1, 0);
    Color lc = light ? light->color * light->intensity : Color::black();
    Color amb = RenderSettings::ambientLight;
    glUniform3f(L.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(L.lightColor, lc.r, lc.g, lc.b);
    glUniform3f(L.ambient, amb.r, amb.g, amb.b);
}

void DrawMeshItems(const CameraView& v, const std::vector<DrawItem>& items, size_t from, size_t to,
                   bool transparent) {
    const Material* current = nullptr;
    size_t i = from;
    while (i < to) {
        const DrawItem& first = items[i];
        size_t j = i + 1;
        while (j < to && !items[j].particles && items[j].mesh == first.mesh &&
               items[j].material == first.material && items[j].instance == items[j - 1].instance + 1)
            ++j;
        if (first.material != current) {
            current = first.material;
            SetMeshMaterial(v, current);
            SetBlend(transparent ? BlendOf(current) : Blend::None);
            SetCull(!current->doubleSided);
            if (!transparent) SetDepth(true, current->zWrite);
        }
        DrawInstanced(first.mesh, first.instance, static_cast<int>(j - i));
        ++S().frame.meshDrawCalls;
        i = j;
    }
}

void DrawSky(const CameraView& v) {
    State& s = S();
    UseProgram(s.skyProgram);
    Matrix4x4 inv = v.viewProjection.inverse();
    glUniformMatrix4fv(s.skyLoc.inverseViewProjection, 1, GL_FALSE, inv.m);
    Color sky = RenderSettings::skyColor, hz = RenderSettings::horizonColor, gr = RenderSettings::groundColor;
    glUniform3f(s.skyLoc.sky, sky.r, sky.g, sky.b);
    glUniform3f(s.skyLoc.horizon, hz.r, hz.g, hz.b);
    glUniform3f(s.skyLoc.ground, gr.r, gr.g, gr.b);
    SetDepth(true, false);
    SetBlend(Blend::None);
    SetCull(false);
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++s.frame.drawCalls;
}

// The part of the viewport a world box covers, in target pixels; false when
// it is off screen. A box reaching behind the camera covers the viewport.
bool ScreenRectOf(const CameraView& v, const Bounds& b, Rect& out) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    Vector3 mn = b.min(), mx = b.max();
    for (int i = 0; i < 8; ++i) {
        Vector3 p((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        Vector4 c = v.viewProjection * Vector4(p, 1.0f);
        if (c.w <= 1e-5f) {
            out = v.viewport;
            return true;
        }
        float nx = c.x / c.w, ny = c.y / c.w;
        x0 = std::min(x0, nx), x1 = std::max(x1, nx), y0 = std::min(y0, ny), y1 = std::max(y1, ny);
    }
    const Rect& vp = v.viewport;
    float sx0 = std::max(vp.x, vp.x + (x0 * 0.5f + 0.5f) * vp.width);
    float sx1 = std::min(vp.xMax(), vp.x + (x1 * 0.5f + 0.5f) * vp.width);
    float sy0 = std::max(vp.y, vp.y + (y0 * 0.5f + 0.5f) * vp.height);
    float sy1 = std::min(vp.yMax(), vp.y + (y1 * 0.5f + 0.5f) * vp.height);
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    out = Rect::MinMaxRect(std::floor(sx0), std::floor(sy0), std::ceil(sx1), std::ceil(sy1));
    return true;
}

// The overlap of a and b in `out`; false when they do not overlap.
bool IntersectRects(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return false;
    out = Rect::MinMaxRect(x0, y0, x1, y1);
    return true;
}

// The GL viewport BindTarget sets for `px`.
Rect TargetPixels(const Rect& px) {
    return Rect(static_cast<float>(static_cast<GLint>(px.x + 0.5f)), static_cast<float>(static_cast<GLint>(px.y + 0.5f)),
                static_cast<float>(static_cast<GLsizei>(px.width + 0.5f)),
                static_cast<float>(static_cast<GLsizei>(px.height + 0.5f)));
}

// The scissor box (whole pixels) DrawUI gives a command in `viewport`,
// before it is cut to the pass's keep; false when it is empty.
bool CommandScissor(bool hasClip, const Rect& clip, const Rect& viewport, Rect& out) {
    if (!hasClip) {
        out = Rect(static_cast<float>(static_cast<GLint>(viewport.x)), static_cast<float>(static_cast<GLint>(viewport.y)),
                   static_cast<float>(static_cast<GLsizei>(viewport.width + 0.5f)),
                   static_cast<float>(static_cast<GLsizei>(viewport.height + 0.5f)));
        return true;
    }
    float x0 = std::max(clip.xMin(), viewport.xMin()), y0 = std::max(clip.yMin(), viewport.yMin());
    float x1 = std::min(clip.xMax(), viewport.xMax()), y1 = std::min(clip.yMax(), viewport.yMax());
    if (x1 <= x0 || y1 <= y0) return false;
    out = Rect(static_cast<float>(static_cast<GLint>(x0)), static_cast<float>(static_cast<GLint>(y0)),
               static_cast<float>(static_cast<GLsizei>(x1 - x0 + 0.5f)),
               static_cast<float>(static_cast<GLsizei>(y1 - y0 + 0.5f)));
    return true;
}

// Notes the pixels `list`'s covers will replace in the pass being
// collected. A cover counts only where every pixel it touches is inside
// it whole (so neither rounding nor the rasteriser's edge rules can leave a
// pixel of it undrawn), when it is a rectangle on screen, and, in a camera
// pass, when it lies between the near and far planes (the camera clears
// its depth, so nothing but its own scene can be in front of it there, and
// its scene hides what is under it as well).
void CollectCovers(const UIDrawList& list) {
    State& s = S();
    if (s.recordingUI) {
        RecordUI(list);
        return;
    }
    const Rect& vp = s.pass.target;
    constexpr float kEdge = 1.0f / 16.0f; // beyond the rasteriser's snapping
    for (const UICover& cover : list.covers) {
        Vector2 at[4];
        bool usable = true;
        for (int k = 0; k < 4 && usable; ++k) {
            Vector4 c = list.viewProjection * Vector4(cover.corners[k], 1.0f);
            if (c.w <= 1e-6f || (s.pass.depthTested && !(c.z > -c.w && c.z < c.w * 0.9999f))) usable = false;
            else at[k] = Vector2(vp.x + (c.x / c.w * 0.5f + 0.5f) * vp.width, vp.y + (c.y / c.w * 0.5f + 0.5f) * vp.height);
        }
        if (!usable) continue;
        float x0 = at[0].x, x1 = x0, y0 = at[0].y, y1 = y0;
        for (const Vector2& p : at) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        // An upright rectangle, split along a diagonal: every corner on its
        // edges' lines, and corners 0 and 2 (1 and 3) opposite.
        constexpr float kSame = 1e-3f;
        auto onX = [&](float x) { return std::fabs(x - x0) < kSame || std::fabs(x - x1) < kSame; };
        auto onY = [&](float y) { return std::fabs(y - y0) < kSame || std::fabs(y - y1) < kSame; };
        for (const Vector2& p : at)
            usable = usable && onX(p.x) && onY(p.y);
        auto opposite = [&](const Vector2& a, const Vector2& b) {
            return std::fabs(a.x - b.x) > kSame && std::fabs(a.y - b.y) > kSame;
        };
        if (!usable || !opposite(at[0], at[2]) || !opposite(at[1], at[3])) continue;
        // A pixel is drawn where its centre (every sample of it, when
        // multisampled) is inside the rectangle.
        const float m = s.coverSampleMargin;
        auto first = [&](float lo) { return std::ceil(lo + kEdge - 0.5f + m); };
        auto end = [&](float hi) { return std::floor(hi - kEdge - 0.5f - m) + 1.0f; };
        if (end(x1) <= first(x0) || end(y1) <= first(y0)) continue;
        Rect whole = Rect::MinMaxRect(first(x0), first(y0), end(x1), end(y1));
        Rect scissor;
        if (!CommandScissor(cover.hasClip, cover.clip, s.pass.viewport, scissor) ||
            !IntersectRects(whole, scissor, whole))
            continue;
        s.covers.push_back({s.collectingFor, whole});
    }
}

// Runs the UI hook for every camera that draws to the screen and clears
// its depth, then for the overlay, noting the covers of what they draw; and
// for every camera that draws into a texture, noting what its UI draws.
void CollectFrameCovers(const Rect& screen) {
    State& s = S();
    s.covers.clear();
    if (s.uiRecords.size() < s.cameras.size()) s.uiRecords.resize(s.cameras.size());
    for (size_t i = 0; i < s.cameras.size(); ++i)
        s.uiRecords[i].clear();
    s.uiBlocked.assign(s.cameras.size(), 0);
    if (!s.hook) return;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples); // the screen's framebuffer is bound
    s.coverSampleMargin = samples > 1 ? 0.5f : 0.0f;
    s.collecting = true;
    for (size_t i = 0; i < s.cameras.size(); ++i) {
        Camera* c = s.cameras[i];
        if (!c->targetTexture && c->clearFlags == CameraClearFlags::Nothing) continue;
        Rect px = c->pixelRect();
        if (px.width < 1.0f || px.height < 1.0f) continue;
        s.collectingFor = i;
        s.recordingUI = c->targetTexture.get() != nullptr;
        s.pass = {true, true, px, TargetPixels(px), TargetPixels(px)};
        s.hook(c);
        s.recordingUI = false;
    }
    s.collectingFor = s.cameras.size();
    s.pass = {true, false, screen, screen, screen};
    s.hook(nullptr);
    s.pass = {};
    s.collecting = false;
}

void RenderCameraKeeping(Camera* camera, const std::vector<Rect>* hiddenBy,
                         const std::vector<uint8_t>* uiRecord);

void Scissor(const Rect& r) {
    glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
              static_cast<GLsizei>(r.height));
}

void DrawProjectors(const CameraView& v) {
    State& s = S();
    if (s.opaque.empty()) return;
    bool begun = false;
    for (Projector* p : Projector::all()) {
        if (!p->node || !InMask(v.camera->cullingMask, p->node->layer)) continue;
        GLuint tex = p->shadowTexture()->BindableHandle();
        if (!tex || tex == v.ownTarget) continue;
        Bounds pb = p->bounds();
        // Receivers are drawn again only where the projector's box can reach:
        // a blob under a character must not cost a redraw of the whole ground.
        Rect area;
        if (!ScreenRectOf(v, pb, area) || !IntersectRects(area, v.keep, area)) continue;
        Matrix4x4 pvp = p->viewProjectionMatrix();
        Material* m = p->sharedMaterial();
        Vector3 toProjector = -(p->transform->forward().normalized());
        bool uniformsSet = false;
        size_t i = 0;
        while (i < s.opaque.size()) {
            const DrawItem& it = s.opaque[i];
            auto receives = [&](const DrawItem& d) {
                return d.renderer && d.renderer->receiveShadows && !InMask(p->ignoreLayers, d.layer) &&
                       d.worldBounds.Intersects(pb);
            };
            if (!receives(it)) {
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < s.opaque.size() && s.opaque[j].mesh == it.mesh &&
                   s.opaque[j].instance == s.opaque[j - 1].instance + 1 && receives(s.opaque[j]))
                ++j;
            if (!begun) {
                UseProgram(s.projectorProgram);
                glUniformMatrix4fv(s.projectorLoc.viewProjection, 1, GL_FALSE, v.viewProjection.m);
                SetBlend(Blend::Multiply);
                SetDepth(true, false);
                SetCull(true);
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(-1.0f, -1.0f);
                begun = true;
            }
            if (!uniformsSet) {
                Scissor(area);
                glUniformMatrix4fv(s.projectorLoc.projector, 1, GL_FALSE, pvp.m);
                glUniform4f(s.projectorLoc.tint, m->color.r, m->color.g, m->color.b, m->color.a);
                glUniform3f(s.projectorLoc.toProjector, toProjector.x, toProjector.y, toProjector.z);
                BindTexture(tex);
                ++s.frame.setPassCalls;
                uniformsSet = true;
            }
            DrawInstanced(it.mesh, it.instance, static_cast<int>(j - i));
            i = j;
        }
    }
    if (begun) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        Scissor(v.keep);
    }
}

void DrawSprites(const Matrix4x4& viewProjection, GLuint texture, Blend blend, size_t indexCount) {
    State& s = S();
    UseProgram(s.spriteProgram);
    glUniformMatrix4fv(s.spriteLoc.viewProjection, 1, GL_FALSE, viewProjection.m);
    BindTexture(texture);
    SetBlend(blend);
    SetCull(false);
    glBindVertexArray(s.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.spriteVertices.size() * sizeof(UIVertex)),
                 s.spriteVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.spriteIndices.size() * sizeof(uint32_t)),
                 s.spriteIndices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
    ++s.frame.drawCalls;
    s.frame.triangles += static_cast<int>(indexCount / 3);
}

void DrawParticles(const CameraView& v, ParticleSystem* p) {
    State& s = S();
    Material* m = p->sharedMaterial();
    s.spriteVertices.clear();
    s.spriteIndices.clear();
    const bool local = p->simulationSpace == ParticleSimulationSpace::Local && p->transform;
    Matrix4x4 toWorld = local ? p->transform->localToWorldMatrix() : Matrix4x4::identity();
    auto byte = [](float f) { return static_cast<uint8_t>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
    for (const Particle& q : p->particles()) {
        Vector3 c = local ? toWorld.MultiplyPoint3x4(q.position) : q.position;
        float half = p->SizeOf(q) * 0.5f;
        Color col = p->ColorOf(q) * m->color;
        Color32 c32(byte(col.r), byte(col.g), byte(col.b), byte(col.a));
        Vector3 r = v.right * half, u = v.up * half;
        auto base = static_cast<uint32_t>(s.spriteVertices.size());
        s.spriteVertices.push_back({c - r - u, {0, 0}, c32});
        s.spriteVertices.push_back({c + r - u, {1, 0}, c32});
        s.spriteVertices.push_back({c + r + u, {1, 1}, c32});
        s.spriteVertices.push_back({c - r + u, {0, 1}, c32});
        s.spriteIndices.insert(s.spriteIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (s.spriteIndices.empty()) return;
    GLuint tex = TextureHandle(m->texture.get());
    if (tex == v.ownTarget) tex = TextureHandle(nullptr);
    SetDepth(true, false);
    DrawSprites(v.viewProjection, tex, m->blendMode == BlendMode::Additive ? Blend::Additive : Blend::Alpha,
                s.spriteIndices.size());
}

void DrawTransparent(const CameraView& v) {
    State& s = S();
    size_t i = 0;
    while (i < s.transparent.size()) {
        if (s.transparent[i].particles) {
            DrawParticles(v, s.transparent[i].particles);
            ++i;
            continue;
        }
        size_t j = i;
        while (j < s.transparent.size() && !s.transparent[j].particles)
            ++j;
        BeginMeshProgram(v);
        SetDepth(true, false);
        DrawMeshItems(v, s.transparent, i, j, true);
        i = j;
    }
}

void BindTarget(GLuint fbo, const Rect& px) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    auto x = static_cast<GLint>(px.x + 0.5f), y = static_cast<GLint>(px.y + 0.5f);
    auto w = static_cast<GLsizei>(px.width + 0.5f), h = static_cast<GLsizei>(px.height + 0.5f);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
}

GLuint ScreenFramebuffer() {
    State& s = S();
    RenderTexture* t = s.screenRef.get();
    return t ? t->DrawFramebuffer() : 0;
}

} // namespace

// ---- public ----

void Renderer::SetScreenTarget(RenderTexture* target) {
    S().screenRef = target;
}

RenderTexture* Renderer::screenTarget() {
    return S().screenRef.get();
}

void Renderer::SetUIHook(UIHook hook) {
    S().hook = std::move(hook);
}

const Renderer::UIHook& Renderer::uiHook() {
    return S().hook;
}

const RenderStats& Renderer::stats() {
    return S().stats;
}

void Renderer::ReleaseGpuObjects() {
    State& s = S();
    if (!GpuContext::current() || s.generation != GpuContext::generation() || !s.ready) return;
    GLuint buffers[5] = {s.instanceVbo, s.spriteVbo, s.spriteIbo, s.uiVbo, s.uiIbo};
    glDeleteBuffers(5, buffers);
    GLuint vaos[3] = {s.spriteVao, s.emptyVao, s.uiVao};
    glDeleteVertexArrays(3, vaos);
    s.instanceVbo = s.spriteVbo = s.spriteIbo = s.spriteVao = s.emptyVao = 0;
    s.uiVao = s.uiVbo = s.uiIbo = 0;
    for (ShaderProgram* p :
         {&s.meshProgram, &s.projectorProgram, &s.skyProgram, &s.spriteProgram, &s.uiProgram, &s.uiImageProgram})
        p->Release();
    s.ready = false;
    s.generation = 0;
}

void Renderer::RenderCamera(Camera* camera) {
    // Outside the frame nothing says what its UI draws: it always draws.
    RenderCameraKeeping(camera, nullptr, nullptr);
}

namespace {
// Draws one camera; with hiddenBy (the pixels UI drawn after it replaces),
// a camera drawing to the screen leaves out the rows they hide. With
// uiRecord (what the UI hook draws into it this frame), a camera drawing
// into a texture leaves its pass out when everything it would draw from is
// what its last pass there drew from: the texture still holds that picture.
void RenderCameraKeeping(Camera* camera, const std::vector<Rect>* hiddenBy,
                         const std::vector<uint8_t>* uiRecord) {
    State& s = S();
    if (!camera || !EnsureGpu()) return;
    RenderTexture* rt = camera->targetTexture.get();
    if (rt && uiRecord && !rt->IsCreated() && !rt->Create()) return;
    const bool mayKeep = rt && uiRecord && rt->IsCreated();
    GLuint fbo = 0;
    if (!mayKeep) {
        fbo = rt ? rt->DrawFramebuffer() : ScreenFramebuffer();
        if (rt && fbo == 0) return;
    }
    Rect px = camera->pixelRect();
    if (px.width < 1.0f || px.height < 1.0f) return;

    CameraView v;
    v.camera = camera;
    v.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    v.position = camera->transform->position();
    Quaternion rot = camera->transform->rotation();
    v.forward = rot * Vector3::forward();
    v.right = rot * Vector3::right();
    v.up = rot * Vector3::up();
    v.replacement = camera->replacementShader();
    v.ownTarget = rt ? rt->glHandle : (s.screenRef ? s.screenRef->glHandle : 0);
    v.viewport = Rect(std::floor(px.x + 0.5f), std::floor(px.y + 0.5f), std::floor(px.width + 0.5f),
                      std::floor(px.height + 0.5f));

    bool recorded = false;
    if (mayKeep) {
        Collect(v);
        recorded = RecordPass(v, rt, px, *uiRecord);
        if (recorded && rt->passRecordKept && rt->passRecord == s.record) {
            ++s.frame.passesReused;
            return;
        }
        fbo = rt->DrawFramebuffer();
        if (fbo == 0) return;
    }
    BindTarget(fbo, px);
    v.keep = TargetPixels(px);
    if (hiddenBy && !rt) {
        Rect keep = Renderer::UncoveredRows(v.keep, *hiddenBy);
        s.frame.pixelsLeftOut += static_cast<int>(v.keep.width * v.keep.height - keep.width * keep.height);
        v.keep = keep;
        Scissor(keep);
    }
    SetDepth(true, true); // clearing depth needs the depth mask on
    switch (camera->clearFlags) {
    case CameraClearFlags::SolidColor: {
        Color c = camera->backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Skybox:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    if (!mayKeep) Collect(v);
    UploadInstances();
    if (!s.opaque.empty()) {
        BeginMeshProgram(v);
        SetDepth(true, true);
        DrawMeshItems(v, s.opaque, 0, s.opaque.size(), false);
    }
    // The sky goes after the opaque pass, at the far plane, so it is only
    // shaded where nothing covers it.
    if (camera->clearFlags == CameraClearFlags::Skybox) DrawSky(v);
    DrawProjectors(v);
    DrawTransparent(v);
    glBindVertexArray(0);

    if (s.hook) {
        s.pass = {true, true, px, TargetPixels(px), v.keep};
        s.hook(camera);
        s.pass = {};
    }
    if (rt) rt->Resolve();
    if (recorded) {
        rt->passRecord.swap(s.record);
        rt->passRecordKept = true;
    }
    ++s.frame.camerasRendered;
}
} // namespace

void Renderer::RenderFrame() {
    State& s = S();
    if (!EnsureGpu()) return;
    ForgetStateCache();
    s.frame = RenderStats{};

    // The screen starts black: areas no camera covers stay black.
    RenderTexture* screen = s.screenRef.get();
    int sw = screen ? screen->width() : Screen::width();
    int sh = screen ? screen->height() : Screen::height();
    GLuint screenFbo = ScreenFramebuffer();
    BindTarget(screenFbo, Rect(0, 0, static_cast<float>(sw), static_cast<float>(sh)));
    SetDepth(true, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // What the UI will draw over each camera is known before any camera
    // draws: a camera leaves out the rows that UI drawn after it hides.
    Camera::GetAllCameras(s.cameras);
    const Rect screenRect(0, 0, static_cast<float>(sw), static_cast<float>(sh));
    CollectFrameCovers(screenRect);
    for (size_t i = 0; i < s.cameras.size(); ++i) {
        s.coverScratch.clear();
        for (const CoverRect& c : s.covers)
            if (c.camera > i) s.coverScratch.push_back(c.pixels);
        RenderCameraKeeping(s.cameras[i], &s.coverScratch, s.uiBlocked[i] ? nullptr : &s.uiRecords[i]);
    }

    BindTarget(ScreenFramebuffer(), screenRect);
    if (s.hook) {
        s.pass = {true, false, screenRect, screenRect, screenRect};
        s.hook(nullptr);
        s.pass = {};
    }
    if (screen) screen->Resolve();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    s.stats = s.frame;
}

void Renderer::DrawUI(const UIDrawList& list) {
    State& s = S();
    if (s.collecting) {
        CollectCovers(list);
        return;
    }
    if (list.commands.empty() || list.indices.empty() || !EnsureGpu()) return;
    Rect viewport, keep;
    if (s.pass.active) {
        viewport = s.pass.viewport;
        keep = s.pass.keep;
    } else {
        // Outside a frame: straight onto the screen.
        ForgetStateCache();
        RenderTexture* screen = s.screenRef.get();
        viewport = Rect(0, 0, static_cast<float>(screen ? screen->width() : Screen::width()),
                        static_cast<float>(screen ? screen->height() : Screen::height()));
        BindTarget(ScreenFramebuffer(), viewport);
        keep = viewport;
    }
    // Each program gets the list's view the first time a command uses it.
    bool viewSet[2] = {false, false};
    SetBlend(Blend::Alpha);
    SetCull(false);
    SetDepth(s.pass.depthTested, false);
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIDrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    const auto indexTotal = static_cast<uint32_t>(list.indices.size());
    for (const UIDrawCommand& c : list.commands) {
        if (c.indexCount == 0 || c.indexOffset >= indexTotal) continue;
        uint32_t count = std::min(c.indexCount, indexTotal - c.indexOffset);
        Rect scissor;
        if (!CommandScissor(c.hasClip, c.clip, viewport, scissor) || !IntersectRects(scissor, keep, scissor))
            continue;
        Scissor(scissor);
        // A command that does not say what it holds gets the full program.
        const int text = c.shadings == 0 || c.hasText() ? 1 : 0;
        UseProgram(text ? s.uiProgram : s.uiImageProgram);
        if (!viewSet[text]) {
            glUniformMatrix4fv(text ? s.uiLoc.viewProjection : s.uiImageLoc.viewProjection, 1, GL_FALSE,
                               list.viewProjection.m);
            viewSet[text] = true;
        }
        // A slot the command does not use gets the white texture: nothing
        // samples it, but a target drawn before must not stay bound to it
        // (WebGL refuses a draw whose program could read its own target).
        GLuint image = TextureHandle(c.texture);
        GLuint glyphs = TextureHandle(c.glyphAtlas);
        BindTexture(image, 0);
        BindTexture(glyphs, 1);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.indexOffset) * sizeof(uint32_t)));
        ++s.frame.drawCalls;
        ++s.frame.uiCommands;
        s.frame.triangles += static_cast<int>(count / 3);
    }
    Rect whole;
    if (CommandScissor(false, Rect(), viewport, whole) && IntersectRects(whole, keep, whole)) Scissor(whole);
    glBindVertexArray(0);
    if (!s.pass.active) {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

Rect Renderer::UncoveredRows(const Rect& area, const std::vector<Rect>& covers) {
    // Whether the rows [y0, y1) are covered from side to side.
    auto covered = [&](float y0, float y1) {
        float reach = area.xMin();
        bool grew = true;
        while (grew && reach < area.xMax()) {
            grew = false;
            for (const Rect& c : covers)
                if (c.yMin() <= y0 && c.yMax() >= y1 && c.xMin() <= reach && c.xMax() > reach) {
                    reach = c.xMax();
                    grew = true;
                }
        }
        return reach >= area.xMax();
    };
    // The next row where a cover starts or ends after y (or before it,
    // going down), within the area.
    auto nextUp = [&](float y) {
        float next = area.yMax();
        for (const Rect& c : covers) {
            if (c.yMin() > y) next = std::min(next, c.yMin());
            if (c.yMax() > y) next = std::min(next, c.yMax());
        }
        return next;
    };
    auto nextDown = [&](float y) {
        float next = area.yMin();
        for (const Rect& c : covers) {
            if (c.yMax() < y) next = std::max(next, c.yMax());
            if (c.yMin() < y) next = std::max(next, c.yMin());
        }
        return next;
    };
    float bottom = area.yMin(), top = area.yMax();
    while (bottom < top) {
        float next = std::min(nextUp(bottom), top);
        if (!covered(bottom, next)) break;
        bottom = next;
    }
    while (top > bottom) {
        float next = std::max(nextDown(top), bottom);
        if (!covered(next, top)) break;
        top = next;
    }
    if (top <= bottom) return Rect(area.x, area.y, area.width, 0.0f);
    return Rect(area.x, bottom, area.width, top - bottom);
}

