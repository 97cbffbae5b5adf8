/*
 * Makes a randomly named folder, enters it, and on destruction goes back and deletes it. The
 * working directory belongs to the whole process, so two of these objects must be nested, not
 * interleaved.
 */
#include "scratch_dir.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

ScratchDir::ScratchDir()
    : previous_(fs::current_path())
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("namelist-test-" + std::to_string(random()));
        // create_directory is false when the folder exists: someone else's.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            fs::current_path(path_);
            return;
        }
    }
    throw std::runtime_error("cannot make a scratch folder");
}

ScratchDir::~ScratchDir()
{
    // A destructor must not throw, so failures to clean up are dropped.
    std::error_code ignored;
    // Leave first: Windows does not delete a process's working directory.
    fs::current_path(previous_, ignored);
    // A test may have taken the owner's rights away, and without them the folder cannot be
    // emptied.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

void ScratchDir::write(const std::string& name, std::string_view bytes) const
{
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors that the stream's buffer would hide until it closes.
    if (!out.flush())
        throw std::runtime_error("cannot write " + name);
}
