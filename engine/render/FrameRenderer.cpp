#include "engine/render/FrameRenderer.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/detail/FontSet.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/Shaders.h"
#include "engine/render/detail/SpritePictures.h"
#include "engine/render/detail/UiDrawBuilder.h"
#include "engine/ui/UiSystem.h"

// Sections: set-up (programs, meshes, buffers, the font texture); the scene pass; debug lines;
// the UI pass; reading pixels.

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time this thread has used, in milliseconds: our own work, whatever else the
// machine (or the GL driver's threads) does meanwhile.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

struct GpuMesh {
    detail::GlVertexArray vertexArray;
    detail::GlBuffer vertices;
    detail::GlBuffer indices;
    GLsizei indexCount = 0;
};

struct MeshUniforms {
    GLint viewProjection = -1, view = -1, toLight = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
    GLint fogMode = -1, fog = -1, fogColor = -1;
};

constexpr GLuint firstInstanceAttribute = 2;
constexpr GLuint instanceAttributeCount = 10;   // four model columns, three normal columns, colour, emission, params

ImTextureID TextureId(GLuint name) { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name)); }
GLuint TextureName(ImTextureID id) { return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(id)); }

void SetColor3(GLint location, Color color) { glUniform3f(location, color.r, color.g, color.b); }

void SetMatrix(GLint location, const Matrix4x4& matrix) {
    float columns[16];
    std::memcpy(columns, &matrix, sizeof columns);
    glUniformMatrix4fv(location, 1, GL_FALSE, columns);
}

}  // namespace

struct FrameRenderer::Impl {
    detail::GlProgram meshProgram;
    detail::GlProgram lineProgram;
    detail::GlProgram uiProgram;
    MeshUniforms mesh;
    GLint lineViewProjection = -1;
    GLint uiProjection = -1;
    GLint uiTexture = -1;
    std::array<GpuMesh, primitiveMeshCount> meshes;
    detail::GlBuffer instanceBuffer;
    detail::GlVertexArray lineArray;
    detail::GlBuffer lineBuffer;
    detail::GlVertexArray uiArray;
    detail::GlBuffer uiVertices;
    detail::GlBuffer uiIndices;
    detail::GlTexture fontTexture;

    detail::FontSet fonts;
    detail::SpritePictures sprites;
    std::unique_ptr<detail::UiDrawBuilder> uiBuilder;
    SceneFrame frame;
    RenderStats stats;

    bool Setup();
    void UploadFontTexture();
    void DrawScene(int width, int height);
    void DrawGroups(const std::vector<InstanceGroup>& groups);
    void DrawLines(const CameraPass& pass);
    void DrawUi(const ImDrawList& list, int width, int height);
};

// --- Section: set-up ---

bool FrameRenderer::Impl::Setup() {
    std::string error;
    meshProgram = detail::BuildProgram(detail::meshVertexShader, detail::meshFragmentShader, error);
    if (meshProgram.get() != 0) lineProgram = detail::BuildProgram(detail::lineVertexShader, detail::lineFragmentShader, error);
    if (lineProgram.get() != 0) uiProgram = detail::BuildProgram(detail::uiVertexShader, detail::uiFragmentShader, error);
    if (uiProgram.get() == 0) {
        Log::Error("Renderer: a shader cannot be built: %s", error.c_str());
        return false;
    }
    const GLuint program = meshProgram.get();
    mesh.viewProjection = glGetUniformLocation(program, "uViewProjection");
    mesh.view = glGetUniformLocation(program, "uView");
    mesh.toLight = glGetUniformLocation(program, "uToLight");
    mesh.lightColor = glGetUniformLocation(program, "uLightColor");
    mesh.ambient = glGetUniformLocation(program, "uAmbient");
    mesh.cameraPosition = glGetUniformLocation(program, "uCameraPosition");
    mesh.fogMode = glGetUniformLocation(program, "uFogMode");
    mesh.fog = glGetUniformLocation(program, "uFog");
    mesh.fogColor = glGetUniformLocation(program, "uFogColor");
    lineViewProjection = glGetUniformLocation(lineProgram.get(), "uViewProjection");
    uiProjection = glGetUniformLocation(uiProgram.get(), "uProjection");
    uiTexture = glGetUniformLocation(uiProgram.get(), "uTexture");

    instanceBuffer = detail::MakeBuffer();
    for (int kind = 0; kind < primitiveMeshCount; ++kind) {
        const MeshData data = BuildPrimitiveMesh(static_cast<PrimitiveMesh>(kind));
        GpuMesh& gpu = meshes[static_cast<std::size_t>(kind)];
        gpu.vertexArray = detail::MakeVertexArray();
        gpu.vertices = detail::MakeBuffer();
        gpu.indices = detail::MakeBuffer();
        gpu.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindVertexArray(gpu.vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), detail::GlOffset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), detail::GlOffset(offsetof(MeshVertex, normal)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        for (GLuint attribute = 0; attribute < instanceAttributeCount; ++attribute) {
            glEnableVertexAttribArray(firstInstanceAttribute + attribute);
            glVertexAttribDivisor(firstInstanceAttribute + attribute, 1);
        }
    }

    lineArray = detail::MakeVertexArray();
    lineBuffer = detail::MakeBuffer();
    glBindVertexArray(lineArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), detail::GlOffset(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), detail::GlOffset(offsetof(LineVertex, color)));

    uiArray = detail::MakeVertexArray();
    uiVertices = detail::MakeBuffer();
    uiIndices = detail::MakeBuffer();
    glBindVertexArray(uiArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), detail::GlOffset(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), detail::GlOffset(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), detail::GlOffset(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    fontTexture = detail::MakeTexture();
    fonts.atlas().SetTexID(TextureId(fontTexture.get()));
    UploadFontTexture();
    uiBuilder = std::make_unique<detail::UiDrawBuilder>(fonts);
    const GLenum problem = glGetError();
    if (problem != GL_NO_ERROR) {
        Log::Error("Renderer: setting up GL failed (error 0x%x)", problem);
        return false;
    }
    return true;
}

void FrameRenderer::Impl::UploadFontTexture() {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    fonts.atlas().GetTexDataAsAlpha8(&pixels, &width, &height);
    glBindTexture(GL_TEXTURE_2D, fontTexture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage becomes alpha over white, so glyphs take the vertex colour like any picture.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    fonts.atlas().SetTexID(TextureId(fontTexture.get()));
}

std::unique_ptr<FrameRenderer> FrameRenderer::Create() {
    auto impl = std::make_unique<Impl>();
    if (!impl->Setup()) return nullptr;
    return std::unique_ptr<FrameRenderer>(new FrameRenderer(std::move(impl)));
}

FrameRenderer::FrameRenderer(std::unique_ptr<Impl> newImpl) : impl(std::move(newImpl)) {}
FrameRenderer::~FrameRenderer() = default;

const RenderStats& FrameRenderer::stats() const noexcept { return impl->stats; }

void FrameRenderer::Render(int width, int height) {
    Impl& self = *impl;
    self.stats = {};
    width = std::max(width, 1);
    height = std::max(height, 1);
    const std::filesystem::path assets = Runtime::Current().application().assetsPath;
    self.fonts.SetAssetsFolder(assets);
    self.sprites.SetAssetsFolder(assets);

    double cpu = ThreadMilliseconds();
    BuildSceneFrame(self.frame);
    self.stats.sceneBuildMs = ThreadMilliseconds() - cpu;

    cpu = ThreadMilliseconds();
    const ImDrawList& ui = self.uiBuilder->Build(UiSystem::drawList(), width, height, self.sprites);
    self.stats.uiBuildMs = ThreadMilliseconds() - cpu;

    const Clock::time_point start = Clock::now();
    if (self.fonts.TakeChanged()) self.UploadFontTexture();
    self.sprites.UploadPending();
    self.DrawScene(width, height);
    self.DrawUi(ui, width, height);
    self.stats.submitMs = MillisecondsSince(start);

    self.stats.cameras = static_cast<int>(self.frame.cameras.size());
    self.stats.meshInstances = static_cast<int>(self.frame.instances.size());
    self.stats.debugLines = static_cast<int>(self.frame.lines.size() / 2);
    self.stats.uiItems = self.uiBuilder->stats().items;
    self.stats.uiVertices = self.uiBuilder->stats().vertices;
}

// --- Section: the scene pass ---

void FrameRenderer::Impl::DrawScene(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (frame.cameras.empty()) {
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.instances.size() * sizeof(MeshInstance)),
                 frame.instances.empty() ? nullptr : frame.instances.data(), GL_STREAM_DRAW);
    if (!frame.lines.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, lineBuffer.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.lines.size() * sizeof(LineVertex)), frame.lines.data(),
                     GL_STREAM_DRAW);
    }

    for (const CameraPass& pass : frame.cameras) {
        const RenderSettingsValues& settings = pass.settings;
        if (pass.clearsColor) {
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glUseProgram(meshProgram.get());
        SetMatrix(mesh.viewProjection, pass.viewProjection);
        SetMatrix(mesh.view, pass.view);
        const Vector3 toLight = -frame.lightDirection;
        glUniform3f(mesh.toLight, toLight.x, toLight.y, toLight.z);
        SetColor3(mesh.lightColor, frame.lightColor);
        SetColor3(mesh.ambient, settings.ambientLight);
        const Vector3 eye = pass.view.inverse().GetPosition();
        glUniform3f(mesh.cameraPosition, eye.x, eye.y, eye.z);
        glUniform1i(mesh.fogMode, settings.fog ? static_cast<int>(settings.fogMode) : 0);
        glUniform3f(mesh.fog, settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity);
        SetColor3(mesh.fogColor, settings.fogColor);

        glDisable(GL_BLEND);
        DrawGroups(frame.opaqueGroups);
        if (!pass.transparentGroups.empty()) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            DrawGroups(pass.transparentGroups);
            glDepthMask(GL_TRUE);
        }
        if (!frame.lines.empty()) DrawLines(pass);
    }
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void FrameRenderer::Impl::DrawGroups(const std::vector<InstanceGroup>& groups) {
    for (const InstanceGroup& group : groups) {
        const GpuMesh& gpu = meshes[static_cast<std::size_t>(group.mesh)];
        glBindVertexArray(gpu.vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.get());
        const std::size_t base = static_cast<std::size_t>(group.first) * sizeof(MeshInstance);
        for (GLuint attribute = 0; attribute < instanceAttributeCount; ++attribute) {
            glVertexAttribPointer(firstInstanceAttribute + attribute, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  detail::GlOffset(base + attribute * 4 * sizeof(float)));
        }
        // The meshes wind clockwise seen from outside; the view's z flip makes that counter-clockwise
        // on screen, unless the model mirrors them once more.
        glFrontFace(group.mirrored ? GL_CW : GL_CCW);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, group.count);
        ++stats.drawCalls;
    }
}

// --- Section: debug lines ---

void FrameRenderer::Impl::DrawLines(const CameraPass& pass) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(lineProgram.get());
    SetMatrix(lineViewProjection, pass.viewProjection);
    glBindVertexArray(lineArray.get());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(frame.lines.size()));
    ++stats.drawCalls;
    glEnable(GL_CULL_FACE);
}

// --- Section: the UI pass ---

void FrameRenderer::Impl::DrawUi(const ImDrawList& list, int width, int height) {
    if (list.CmdBuffer.empty() || list.VtxBuffer.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(uiProgram.get());
    // Pixels with y down to clip space.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float projection[16] = {2.0f / w, 0.0f, 0.0f, 0.0f, 0.0f, -2.0f / h, 0.0f, 0.0f,
                                  0.0f,     0.0f, -1.0f, 0.0f, -1.0f, 1.0f,     0.0f, 1.0f};
    glUniformMatrix4fv(uiProjection, 1, GL_FALSE, projection);
    glUniform1i(uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    static_assert(sizeof(ImDrawIdx) == 2, "the UI pass draws 16-bit indices");
    for (const ImDrawCmd& command : list.CmdBuffer) {
        if (command.ElemCount == 0 || command.UserCallback != nullptr) continue;
        const float x0 = std::max(command.ClipRect.x, 0.0f);
        const float y0 = std::max(command.ClipRect.y, 0.0f);
        const float x1 = std::min(command.ClipRect.z, w);
        const float y1 = std::min(command.ClipRect.w, h);
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(h - y1), static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
        glBindTexture(GL_TEXTURE_2D, TextureName(command.TextureId));
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), GL_UNSIGNED_SHORT,
                                 detail::GlOffset(command.IdxOffset * sizeof(ImDrawIdx)), static_cast<GLint>(command.VtxOffset));
        ++stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// --- Section: reading pixels ---

std::vector<std::uint8_t> FrameRenderer::ReadPixels(int width, int height) const {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        std::memcpy(topDown.data() + static_cast<std::size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
    return topDown;
}

}  // namespace Engine
