#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh temporary folder made the working directory for the life of the
// object, so that code reading "Names.txt" finds what a test put there.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes bytes, exactly, to a file in the folder.
    void write(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
