#pragma once

// A fresh folder under the system temporary folder, removed with everything in it at scope end.

#include <filesystem>
#include <string>

namespace TestSupport {

class TempDir final {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path / name; }
    void WriteFile(const std::string& name, const std::string& bytes) const;
    [[nodiscard]] std::string ReadFile(const std::string& name) const;

private:
    std::filesystem::path path;
};

}  // namespace TestSupport
