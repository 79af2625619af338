/*
 * Draws a whole frame with OpenGL: every camera's meshes, world UI and debug lines, then the
 * screen UI on top. Create runs the set-up once, and Render then does the work of each frame in
 * two halves. The first half, on the processor, gathers the scene into a SceneFrame, builds the UI
 * vertices from it and sorts the world UI for each camera. The second half brings textures up to
 * date, fills the buffers and issues the draws. The steps share GL state, so several of them put
 * back depth, scissor or texture settings that the next one counts on, and the font atlas stays
 * bound to unit 0 while the frame is drawn.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/platform/Application.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/detail/FontSet.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/Shaders.h"
#include "engine/render/detail/SpritePictures.h"
#include "engine/render/detail/UiDrawBuilder.h"
#include "engine/render/detail/UiMapper.h"
#include "engine/render/detail/WorldUi.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

// Sections: set-up (programs, meshes, buffers, the font texture); the frame; the scene pass; the
// world UI; debug lines; the screen UI; reading pixels.

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

// Time on the clock, so waiting inside the driver counts, unlike in ThreadMilliseconds.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time this thread has used, in milliseconds: our own work, whatever else the
// machine (or the GL driver's threads) does meanwhile.
double ThreadMilliseconds() {
    // Only the difference of two readings on the same thread means anything. A reading of 2 s and
    // 500,000,000 ns gives 2500.0.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// indexCount stays 0 in the slots of detail levels a shape does not have; DrawGroups must not pick
// those, as they have no vertex array either.
struct GpuMesh {
    detail::GlVertexArray vertexArray;
    detail::GlBuffer vertices;
    detail::GlBuffer indices;
    GLsizei indexCount = 0;
};

// Location -1 is what GL reports for a uniform the linked program does not use, and setting it is
// silently ignored, so a shader may drop one without breaking SetMeshUniforms.
struct MeshUniforms {
    GLint viewProjection = -1, view = -1, toLight = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
    GLint fogMode = -1, fog = -1, fogColor = -1;
};

// Locations 0 and 1 hold the vertex position and normal, so the instance attributes take 2 to 11.
constexpr GLuint firstInstanceAttribute = 2;
// Each attribute is read as four floats, one straight after the other, so MeshInstance must begin
// with 40 floats in this order.
constexpr GLuint instanceAttributeCount = 10;   // four model columns, three normal columns, colour, emission, params
// The unit numbers must agree with the sampler values 0 and 1 that Setup gives the UI program.
constexpr GLenum atlasUnit = GL_TEXTURE0;
constexpr GLenum pictureUnit = GL_TEXTURE1;

// The GL name itself travels inside the pointer-sized ID and is never dereferenced; TextureName
// turns it back.
ImTextureID TextureId(GLuint name) { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name)); }
GLuint TextureName(ImTextureID id) { return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(id)); }

void SetColor3(GLint location, Color color) { glUniform3f(location, color.r, color.g, color.b); }

// Copies the first 64 bytes of the matrix as they lie in memory. GL_FALSE means no transposing, so
// Matrix4x4 must store its sixteen floats column by column.
void SetMatrix(GLint location, const Matrix4x4& matrix) {
    float columns[16];
    std::memcpy(columns, &matrix, sizeof columns);
    glUniformMatrix4fv(location, 1, GL_FALSE, columns);
}

// Alpha has its own factors so the framebuffer keeps a correct coverage: alpha 0.5 over an opaque
// pixel gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
void UseAlphaBlending() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The vertex layout of the UI meshes on the bound vertex array and array buffer.
void DescribeUiVertices() {
    using detail::UiVertex;
    // The pointers record whichever array buffer is bound at the time, so the caller binds the
    // vertex array and its buffer first.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), detail::GlOffset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), detail::GlOffset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          detail::GlOffset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          detail::GlOffset(offsetof(UiVertex, fromPicture)));
}

}  // namespace

// Owns the GL objects and the data kept from frame to frame. uiBuilder is made from fonts and
// declared after it, so it is destroyed first; keep that order.
struct FrameRenderer::Impl {
    detail::GlProgram meshProgram;
    detail::GlProgram lineProgram;
    detail::GlProgram uiProgram;
    MeshUniforms mesh;
    GLint lineViewProjection = -1;
    GLint uiProjection = -1;
    // A flat table indexed by kind * primitiveDetailLevels + detail; with three levels, kind 2 at
    // detail 1 would be entry 7.
    std::array<GpuMesh, static_cast<std::size_t>(primitiveMeshCount* primitiveDetailLevels)> meshes;
    detail::StreamBuffer instanceBuffer;
    detail::GlVertexArray lineArray;
    detail::StreamBuffer lineBuffer;
    detail::GlVertexArray screenUiArray;
    detail::StreamBuffer screenUiVertices;
    detail::StreamBuffer screenUiIndices;
    detail::GlVertexArray worldUiArray;
    detail::StreamBuffer worldUiVertices;
    detail::StreamBuffer worldUiIndices;
    detail::GlTexture fontTexture;

    detail::FontSet fonts;
    detail::SpritePictures sprites;
    std::unique_ptr<detail::UiDrawBuilder> uiBuilder;
    std::function<bool()> debugShapesShown;
    // Filled by BuildSceneFrame at the start of Render and read by the draw methods until the next
    // one.
    SceneFrame frame;
    // The world UI as each camera draws it: cameras' draws one after another, indices likewise.
    std::vector<std::uint32_t> worldIndices;
    std::vector<detail::UiDraw> worldDraws;
    // Holds the end of each camera's range in worldDraws. Three draws for the first camera and two
    // for the second give 3 and 5, so the second camera draws entries 3 and 4.
    std::vector<std::size_t> worldDrawsEnd;   // per camera
    RenderStats stats;

    bool Setup();
    void SetupMeshes();
    void SetupUi();
    void UploadFontTexture();
    void DrawScene(const detail::UiFrame& ui, int width, int height);
    void SetMeshUniforms(const CameraPass& pass);
    void DrawGroups(const std::vector<InstanceGroup>& groups);
    void DrawWorldUi(const detail::UiFrame& ui, const CameraPass& pass, std::size_t camera, int width, int height);
    void DrawLines(const CameraPass& pass);
    void DrawScreenUi(const detail::UiMesh& ui, int width, int height);
    void DrawUiPart(const detail::UiDraw& draw, const ImVec4& box, int width, int height);
};

// --- Section: set-up ---

bool FrameRenderer::Impl::Setup() {
    std::string error;
    meshProgram = detail::BuildProgram(detail::meshVertexShader, detail::meshFragmentShader, error);
    // Each program is built only if the one before it succeeded, so the first failure leaves
    // uiProgram at 0 with its own message in error, and one test below covers all three.
    if (meshProgram.get() != 0)
        lineProgram = detail::BuildProgram(detail::lineVertexShader, detail::lineFragmentShader, error);
    if (lineProgram.get() != 0)
        uiProgram = detail::BuildProgram(detail::uiVertexShader, detail::uiFragmentShader, error);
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
    // Sampler values belong to the program and glUniform acts on the program in use, so they are
    // set once here and hold for every later frame.
    glUseProgram(uiProgram.get());
    glUniform1i(glGetUniformLocation(uiProgram.get(), "uAtlas"), 0);
    glUniform1i(glGetUniformLocation(uiProgram.get(), "uPicture"), 1);
    glUseProgram(0);

    SetupMeshes();
    SetupUi();
    fontTexture = detail::MakeTexture();
    fonts.atlas().SetTexID(TextureId(fontTexture.get()));
    UploadFontTexture();
    (void)fonts.TakeChanged();   // just uploaded
    uiBuilder = std::make_unique<detail::UiDrawBuilder>(fonts);
    // GL keeps an error flag until it is read, so one check here covers the GL calls made above.
    const GLenum problem = glGetError();
    if (problem != GL_NO_ERROR) {
        Log::Error("Renderer: setting up GL failed (error 0x%x)", problem);
        return false;
    }
    return true;
}

// Builds one vertex array per shape and detail level. They all read their instance attributes from
// the single instanceBuffer.
void FrameRenderer::Impl::SetupMeshes() {
    // Instance attributes read the instance buffer; where is set per group when drawing.
    instanceBuffer.Upload(GL_ARRAY_BUFFER, 0, nullptr);
    for (int kind = 0; kind < primitiveMeshCount; ++kind) {
        for (int detail = 0; detail < primitiveDetailLevels; ++detail) {
            // Shapes without detail levels are drawn from level 0 only.
            if (detail > 0 && !HasDetailLevels(static_cast<PrimitiveMesh>(kind))) continue;
            // glBufferData copies, so this data may go at the end of the loop body.
            const MeshData data = BuildPrimitiveMesh(static_cast<PrimitiveMesh>(kind), detail);
            GpuMesh& gpu =
                meshes[static_cast<std::size_t>(kind) * primitiveDetailLevels + static_cast<std::size_t>(detail)];
            gpu.vertexArray = detail::MakeVertexArray();
            gpu.vertices = detail::MakeBuffer();
            gpu.indices = detail::MakeBuffer();
            gpu.indexCount = static_cast<GLsizei>(data.indices.size());
            // Bound before the rest because it records the attribute settings and the index buffer
            // that follow.
            glBindVertexArray(gpu.vertexArray.get());
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  detail::GlOffset(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  detail::GlOffset(offsetof(MeshVertex, normal)));
            // The index buffer binding is part of the vertex array, which is why DrawGroups binds
            // no index buffer of its own.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            // Divisor 1 moves these attributes on once per instance instead of once per vertex.
            // DrawGroups must set their pointers before any draw, since none are given here.
            for (GLuint attribute = 0; attribute < instanceAttributeCount; ++attribute) {
                glEnableVertexAttribArray(firstInstanceAttribute + attribute);
                glVertexAttribDivisor(firstInstanceAttribute + attribute, 1);
            }
        }
    }
    // With no vertex array bound, a later index buffer binding cannot change the last mesh.
    glBindVertexArray(0);
}

// Records the layouts for lines, screen UI and world UI once. The draw methods do not describe
// them again, so later uploads must go on using the same GL buffers.
void FrameRenderer::Impl::SetupUi() {
    lineArray = detail::MakeVertexArray();
    glBindVertexArray(lineArray.get());
    // The empty upload comes before the attribute pointers because they need a buffer bound to
    // GL_ARRAY_BUFFER to record.
    lineBuffer.Upload(GL_ARRAY_BUFFER, 0, nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          detail::GlOffset(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), detail::GlOffset(offsetof(LineVertex, color)));

    screenUiArray = detail::MakeVertexArray();
    glBindVertexArray(screenUiArray.get());
    screenUiVertices.Upload(GL_ARRAY_BUFFER, 0, nullptr);
    // Done while screenUiArray is bound, so that the array remembers this index buffer.
    screenUiIndices.Upload(GL_ELEMENT_ARRAY_BUFFER, 0, nullptr);
    DescribeUiVertices();

    worldUiArray = detail::MakeVertexArray();
    glBindVertexArray(worldUiArray.get());
    worldUiVertices.Upload(GL_ARRAY_BUFFER, 0, nullptr);
    worldUiIndices.Upload(GL_ELEMENT_ARRAY_BUFFER, 0, nullptr);
    DescribeUiVertices();
    glBindVertexArray(0);
}

// Sends the whole atlas again. It runs in Setup, and in Render whenever the fonts report a change.
void FrameRenderer::Impl::UploadFontTexture() {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The atlas owns these pixels, one byte each; they are not freed here.
    fonts.atlas().GetTexDataAsAlpha8(&pixels, &width, &height);
    glActiveTexture(atlasUnit);
    glBindTexture(GL_TEXTURE_2D, fontTexture.get());
    // Rows are packed without padding. With GL's default alignment of 4, an atlas 510 pixels wide
    // would be read as if its rows were 512 bytes apart, and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are uploaded, and GL's default minifying filter needs them: without this line the
    // texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage becomes alpha over white, so glyphs take the vertex colour like any picture.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    fonts.atlas().SetTexID(TextureId(fontTexture.get()));
}

// The constructor is private, so make_unique cannot reach it and new is used. When Setup fails,
// the partly built Impl is destroyed on return.
std::unique_ptr<FrameRenderer> FrameRenderer::Create() {
    auto impl = std::make_unique<Impl>();
    if (!impl->Setup()) return nullptr;
    return std::unique_ptr<FrameRenderer>(new FrameRenderer(std::move(impl)));
}

FrameRenderer::FrameRenderer(std::unique_ptr<Impl> newImpl) : impl(std::move(newImpl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
FrameRenderer::~FrameRenderer() = default;

// The reference is to live figures that the next Render overwrites; copy them to keep them.
const RenderStats& FrameRenderer::stats() const noexcept { return impl->stats; }

const std::vector<ShownText>& FrameRenderer::shownTexts() const noexcept { return impl->uiBuilder->shownTexts(); }

void FrameRenderer::SetDebugShapesShown(std::function<bool()> shown) { impl->debugShapesShown = std::move(shown); }

// --- Section: the frame ---

void FrameRenderer::Render(int width, int height) {
    Impl& self = *impl;
    // Must come before any drawing, since the draw methods add to drawCalls as they go.
    self.stats = {};
    // A minimised window can report a size of 0, which would end in a division by zero in the
    // projection of DrawScreenUi.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const std::filesystem::path assets = Runtime::Current().application().assetsPath;
    // Set before the UI build below, which works with both the fonts and the sprites.
    self.fonts.SetAssetsFolder(assets);
    self.sprites.SetAssetsFolder(assets);

    double cpu = ThreadMilliseconds();
    // The emptiness test must come first, since calling an empty std::function throws.
    const bool debugShapes = !self.debugShapesShown || self.debugShapesShown();
    BuildSceneFrame(self.frame, debugShapes);
    self.stats.sceneBuildMs = ThreadMilliseconds() - cpu;

    cpu = ThreadMilliseconds();
    Selectable::ApplyColorTints();
    // Needs the sprites BuildSceneFrame has just gathered, so the scene is always built before the
    // UI.
    const detail::UiFrame& ui =
        self.uiBuilder->Build(UiSystem::drawList(), self.frame.sprites, width, height, self.sprites);
    // Clearing keeps the vectors' memory, so a frame no larger than earlier ones does not allocate
    // here.
    self.worldIndices.clear();
    self.worldDraws.clear();
    self.worldDrawsEnd.clear();
    // Blended draws have to be ordered for the eye that sees them, so each camera gets its own
    // indices and draws, while the vertices are shared.
    for (const CameraPass& pass : self.frame.cameras) {
        detail::OrderWorldDraws(ui, pass.view, self.worldIndices, self.worldDraws);
        self.worldDrawsEnd.push_back(self.worldDraws.size());
    }
    self.stats.uiBuildMs = ThreadMilliseconds() - cpu;

    const Clock::time_point start = Clock::now();
    // Comes after the UI build, so that a font change made while building text reaches the texture
    // before anything is drawn with it.
    if (self.fonts.TakeChanged()) self.UploadFontTexture();
    self.sprites.UploadPending();
    // Bound after the uploads, which may have bound other textures. DrawUiPart changes only the
    // picture unit and relies on this binding for the rest of the frame.
    glActiveTexture(atlasUnit);
    glBindTexture(GL_TEXTURE_2D, self.fontTexture.get());
    self.DrawScene(ui, width, height);
    self.DrawScreenUi(ui.screen, width, height);
    self.stats.submitMs = MillisecondsSince(start);

    self.stats.cameras = static_cast<int>(self.frame.cameras.size());
    self.stats.meshInstances = static_cast<int>(self.frame.instances.size());
    self.stats.culledInstances = self.frame.culledInstances;
    self.stats.particles = self.frame.particles;
    // Two vertices make one line, so 10 vertices count as 5.
    self.stats.debugLines = static_cast<int>(self.frame.lines.size() / 2);
    self.stats.uiItems = self.uiBuilder->stats().items;
    self.stats.uiVertices = self.uiBuilder->stats().vertices;
}

// --- Section: the scene pass ---

void FrameRenderer::Impl::DrawScene(const detail::UiFrame& ui, int width, int height) {
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth and colour masks, so all three are opened before
    // any clearing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // With no camera, or with the screen covered, meshes, world UI and lines are skipped and no
    // buffer of theirs is filled; DrawScreenUi still runs afterwards.
    if (frame.cameras.empty() || ui.screenCovered) {
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Every buffer is filled once before the first draw: rewriting one the frame already drew
    // from would make the driver wait for that drawing.
    instanceBuffer.Upload(GL_ARRAY_BUFFER, frame.instances.size() * sizeof(MeshInstance), frame.instances.data());
    if (!frame.lines.empty())
        lineBuffer.Upload(GL_ARRAY_BUFFER, frame.lines.size() * sizeof(LineVertex), frame.lines.data());
    // When this is empty, every camera's range is empty too, and DrawWorldUi returns before it
    // touches the buffers left unfilled here.
    if (!worldDraws.empty()) {
        // The index upload binds to the current vertex array, so the right one must be bound or
        // another array would lose its index buffer.
        glBindVertexArray(worldUiArray.get());
        worldUiVertices.Upload(GL_ARRAY_BUFFER, ui.world.vertices.size() * sizeof(detail::UiVertex),
                               ui.world.vertices.data());
        worldUiIndices.Upload(GL_ELEMENT_ARRAY_BUFFER, worldIndices.size() * sizeof(std::uint32_t),
                              worldIndices.data());
        glBindVertexArray(0);
    }

    for (std::size_t camera = 0; camera < frame.cameras.size(); ++camera) {
        const CameraPass& pass = frame.cameras[camera];
        // A camera that does not clear colour draws over the picture of those before it. Depth is
        // cleared either way, so their meshes cannot hide its own.
        if (pass.clearsColor) {
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // Set for each camera, because the previous frame's screen UI turned the depth test and
        // culling off.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glUseProgram(meshProgram.get());
        SetMeshUniforms(pass);
        // The world UI or lines of the camera before may have left blending on.
        glDisable(GL_BLEND);
        DrawGroups(pass.opaqueGroups);
        // Transparent meshes come after the opaque ones so they are tested against finished depth.
        // They write none themselves, or a near one would hide another drawn later behind it.
        if (!pass.transparentGroups.empty()) {
            UseAlphaBlending();
            glDepthMask(GL_FALSE);
            DrawGroups(pass.transparentGroups);
            // The next camera's depth clear would do nothing with the mask still off.
            glDepthMask(GL_TRUE);
        }
        DrawWorldUi(ui, pass, camera, width, height);
        if (!frame.lines.empty()) DrawLines(pass);
    }
    // The last group drawn may have been mirrored and left the winding clockwise.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// glUniform acts on the program in use, so meshProgram must be current.
void FrameRenderer::Impl::SetMeshUniforms(const CameraPass& pass) {
    const RenderSettingsValues& settings = pass.settings;
    SetMatrix(mesh.viewProjection, pass.viewProjection);
    SetMatrix(mesh.view, pass.view);
    // The shader gets the direction towards the light: light falling along (0, -1, 0) is sent as
    // (0, 1, 0).
    const Vector3 toLight = -frame.lightDirection;
    glUniform3f(mesh.toLight, toLight.x, toLight.y, toLight.z);
    SetColor3(mesh.lightColor, frame.lightColor);
    SetColor3(mesh.ambient, settings.ambientLight);
    // The inverse of the view matrix places the camera in the world, so its translation is the
    // eye: a view that only moves by (0, -2, 0) has its eye at (0, 2, 0).
    const Vector3 eye = pass.view.inverse().GetPosition();
    glUniform3f(mesh.cameraPosition, eye.x, eye.y, eye.z);
    // Mode 0 is sent whenever fog is off, whatever mode the settings name.
    glUniform1i(mesh.fogMode, settings.fog ? static_cast<int>(settings.fogMode) : 0);
    glUniform3f(mesh.fog, settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity);
    SetColor3(mesh.fogColor, settings.fogColor);
}

void FrameRenderer::Impl::DrawGroups(const std::vector<InstanceGroup>& groups) {
    for (const InstanceGroup& group : groups) {
        // Follows the same rule as SetupMeshes, so an unfilled slot is never chosen. With three
        // levels, a detail of 5 becomes 2.
        const int detail = HasDetailLevels(group.mesh) ? std::clamp(group.detail, 0, primitiveDetailLevels - 1) : 0;
        const GpuMesh& gpu =
            meshes[static_cast<std::size_t>(group.mesh) * primitiveDetailLevels + static_cast<std::size_t>(detail)];
        glBindVertexArray(gpu.vertexArray.get());
        // glVertexAttribPointer takes the buffer bound at that moment, and the mesh's own vertices
        // must not be the ones it takes.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.get());
        // OpenGL 3.3 cannot start a draw at a given instance, so the pointers are moved instead:
        // for a group whose first is 10, attribute 3 starts 48 bytes into instance 10.
        const std::size_t base = static_cast<std::size_t>(group.first) * sizeof(MeshInstance);
        for (GLuint attribute = 0; attribute < instanceAttributeCount; ++attribute) {
            glVertexAttribPointer(firstInstanceAttribute + attribute, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  detail::GlOffset(base + std::size_t{attribute} * 4 * sizeof(float)));
        }
        // The meshes wind clockwise seen from outside; the view's z flip makes that counter-clockwise
        // on screen, unless the model mirrors them once more.
        glFrontFace(group.mirrored ? GL_CW : GL_CCW);
        // The null pointer is an offset of 0 into the index buffer held by the vertex array.
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, group.count);
        ++stats.drawCalls;
    }
}

// --- Section: the world UI ---

// World canvases and sprites: tested against the scene's depth without writing it (they are
// blended, ordered by WorldUi), both sides shown, mask clips projected through this camera.
void FrameRenderer::Impl::DrawWorldUi(const detail::UiFrame& ui, const CameraPass& pass, std::size_t camera, int width,
                                      int height) {
    // A camera's draws start where those of the camera before it end.
    const std::size_t first = camera == 0 ? 0 : worldDrawsEnd[camera - 1];
    const std::size_t end = worldDrawsEnd[camera];
    if (first == end) return;
    glDisable(GL_CULL_FACE);
    UseAlphaBlending();
    glDepthMask(GL_FALSE);
    // Unlike GL_LESS, this lets through a canvas at exactly the depth of the surface it lies on.
    glDepthFunc(GL_LEQUAL);
    glUseProgram(uiProgram.get());
    // The screen UI uses the same program with a different matrix, so each of the two sets this
    // uniform for itself.
    SetMatrix(uiProjection, pass.viewProjection);
    glBindVertexArray(worldUiArray.get());
    detail::UiMapper mapper;
    mapper.mode = detail::UiMapper::Mode::Projected;
    mapper.viewProjection = pass.viewProjection;
    mapper.width = static_cast<float>(width);
    mapper.height = static_cast<float>(height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (std::size_t at = first; at < end; ++at) {
        const detail::UiDraw& draw = worldDraws[at];
        if (draw.clip >= 0) {
            // The mask and every mask above it, as this camera sees them.
            ImVec4 box(0.0f, 0.0f, w, h);
            bool visible = true;
            // Climbs from the innermost mask to the outermost, ending at a negative parent: clip 4
            // with parent 1, whose parent is -1, is cut by masks 4 and 1.
            for (int clip = draw.clip; clip >= 0 && visible;
                 clip = ui.worldClips[static_cast<std::size_t>(clip)].parent) {
                const UiClip& mask = ui.worldClips[static_cast<std::size_t>(clip)];
                mapper.world = mask.world;
                // A mask that fails this test ends the loop and drops the whole draw, so the box
                // worked out from it is not used.
                visible = mapper.RectInFront(mask.rect);
                const ImVec4 own = detail::ScreenBox(mapper, mask.rect);
                // Keeps the overlap of the masks. Where two do not meet, say 0 to 100 and 150 to
                // 200, the box runs from 150 to 100, and DrawUiPart draws nothing.
                box = ImVec4(std::max(box.x, own.x), std::max(box.y, own.y), std::min(box.z, own.z),
                             std::min(box.w, own.w));
            }
            if (visible) DrawUiPart(draw, box, width, height);
        } else {
            DrawUiPart(draw, ImVec4(0.0f, 0.0f, w, h), width, height);
        }
    }
    // The next camera clears first, and a leftover scissor box or closed depth mask would limit
    // that clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// One draw of a UI mesh inside the scissor box (pixels, y down), cut to the screen; nothing when
// no part of the box is on it.
void FrameRenderer::Impl::DrawUiPart(const detail::UiDraw& draw, const ImVec4& box, int width, int height) {
    const float h = static_cast<float>(height);
    const float x0 = std::max(box.x, 0.0f);
    const float y0 = std::max(box.y, 0.0f);
    const float x1 = std::min(box.z, static_cast<float>(width));
    const float y1 = std::min(box.w, h);
    // Turns away inside-out boxes as well as empty ones, since a negative scissor size is a GL
    // error.
    if (draw.indexCount == 0 || x1 <= x0 || y1 <= y0) return;
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom. On a screen 600 high, a box from y 100 to 250 starts at row
    // 350 and is 150 high.
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(h - y1), static_cast<GLsizei>(x1 - x0),
              static_cast<GLsizei>(y1 - y0));
    glActiveTexture(pictureUnit);
    // A draw without a picture reads only the atlas; unit 1 still holds a valid texture.
    glBindTexture(GL_TEXTURE_2D, draw.picture != nullptr ? TextureName(draw.picture) : fontTexture.get());
    // Unit 0 is made active again because other code here binds textures without choosing a unit
    // first.
    glActiveTexture(atlasUnit);
    // The offset is in bytes, so firstIndex 6 becomes 24. The caller must have bound the vertex
    // array whose index buffer this counts into.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                   detail::GlOffset(draw.firstIndex * sizeof(std::uint32_t)));
    ++stats.drawCalls;
}

// --- Section: debug lines ---

void FrameRenderer::Impl::DrawLines(const CameraPass& pass) {
    // The depth test stays on, so lines behind meshes are hidden. Every camera draws the full set
    // that DrawScene uploaded.
    glDisable(GL_CULL_FACE);
    UseAlphaBlending();
    glUseProgram(lineProgram.get());
    SetMatrix(lineViewProjection, pass.viewProjection);
    glBindVertexArray(lineArray.get());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(frame.lines.size()));
    ++stats.drawCalls;
    glEnable(GL_CULL_FACE);
}

// --- Section: the screen UI ---

void FrameRenderer::Impl::DrawScreenUi(const detail::UiMesh& ui, int width, int height) {
    if (ui.draws.empty()) return;
    // Without depth, the order of the draws alone decides what ends up on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    UseAlphaBlending();
    glUseProgram(uiProgram.get());
    // Pixels with y down to clip space.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Written column by column. On a screen of 800 x 600, x 200 becomes 2/800 * 200 - 1 = -0.5 and
    // y 150 becomes -2/600 * 150 + 1 = 0.5, above the middle.
    const float projection[16] = {2.0f / w, 0.0f, 0.0f,  0.0f, 0.0f,  -2.0f / h, 0.0f, 0.0f,
                                  0.0f,     0.0f, -1.0f, 0.0f, -1.0f, 1.0f,      0.0f, 1.0f};
    glUniformMatrix4fv(uiProjection, 1, GL_FALSE, projection);
    glBindVertexArray(screenUiArray.get());
    // These buffers are separate from the world UI's, so filling them now does not rewrite data
    // the cameras have drawn from.
    screenUiVertices.Upload(GL_ARRAY_BUFFER, ui.vertices.size() * sizeof(detail::UiVertex), ui.vertices.data());
    screenUiIndices.Upload(GL_ELEMENT_ARRAY_BUFFER, ui.indices.size() * sizeof(std::uint32_t), ui.indices.data());
    for (const detail::UiDraw& draw : ui.draws) DrawUiPart(draw, draw.clipRect, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// --- Section: reading pixels ---

std::vector<std::uint8_t> FrameRenderer::ReadPixels(int width, int height) const {
    // The same lower limit as in Render, so both agree on the size when the window has none.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    // By default GL pads each row to a multiple of 4 bytes. At a width of 5 it would write 16
    // bytes per row where 15 are reserved, and run past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, row
        // 0 of the result comes from row 2.
        std::memcpy(topDown.data() + static_cast<std::size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
    return topDown;
}

}  // namespace Engine
