#pragma once

// OpenGL 3.3 core for the renderer: the function prototypes (linked from the system's GL
// library) and small move-only owners of GL names, so no name outlives its renderer or leaks on
// an early return. Needs a current context whenever one is made or destroyed. Not API.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include <GL/glcorearb.h>

namespace Engine::detail {

// One GL name and the call that deletes it.
template <void (*Delete)(GLuint)>
class GlName final {
public:
    GlName() noexcept = default;
    explicit GlName(GLuint newName) noexcept : name(newName) {}
    ~GlName() { Reset(); }
    GlName(GlName&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            Reset();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    [[nodiscard]] GLuint get() const noexcept { return name; }
    void Reset() noexcept {
        if (name != 0) Delete(name);
        name = 0;
    }

private:
    GLuint name = 0;
};

inline void DeleteBuffer(GLuint name) { glDeleteBuffers(1, &name); }
inline void DeleteVertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
inline void DeleteTexture(GLuint name) { glDeleteTextures(1, &name); }
inline void DeleteProgram(GLuint name) { glDeleteProgram(name); }

using GlBuffer = GlName<DeleteBuffer>;
using GlVertexArray = GlName<DeleteVertexArray>;
using GlTexture = GlName<DeleteTexture>;
using GlProgram = GlName<DeleteProgram>;

[[nodiscard]] inline GlBuffer MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}
[[nodiscard]] inline GlVertexArray MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlVertexArray(name);
}
[[nodiscard]] inline GlTexture MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return GlTexture(name);
}

// Compiles and links a program; an empty program (name 0) and the compiler's message in error
// when it fails.
[[nodiscard]] GlProgram BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// A buffer filled anew every frame: it grows to the largest size asked for and is otherwise
// rewritten in place, so the driver does not allocate (and the system zero) fresh memory each time.
class StreamBuffer final {
public:
    // Binds the buffer to target and puts the bytes at its start.
    void Upload(GLenum target, std::size_t bytes, const void* data) {
        if (buffer.get() == 0) buffer = MakeBuffer();
        glBindBuffer(target, buffer.get());
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    [[nodiscard]] GLuint get() const noexcept { return buffer.get(); }

private:
    GlBuffer buffer;
    std::size_t capacity = 0;
};

// The byte offset as GL's pointer-typed offset argument.
[[nodiscard]] inline const void* GlOffset(std::size_t bytes) noexcept { return reinterpret_cast<const void*>(bytes); }

}  // namespace Engine::detail
