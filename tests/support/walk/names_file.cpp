/*
 * Carries out the walk's file steps on Names.txt, keeping one append stream open across calls for
 * a hold.
 */
#include "names_file.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const fs::path Name = "Names.txt";

} // namespace

void NamesFile::Release()
{
    if (writer_.is_open())
        writer_.close();
}

void NamesFile::Make(const Step& step)
{
    if (step.kind == StepKind::HoldFile) {
        // A folder cannot be opened for writing; a missing file is made.
        if (!writer_.is_open() && !fs::is_directory(Name))
            writer_.open(Name, std::ios::binary | std::ios::app);
        return;
    }
    // The hold ends first, since Windows can refuse to remove a file that is still open.
    Release();
    fs::remove_all(Name);
    if (step.kind == StepKind::WriteFile) {
        std::ofstream out(Name, std::ios::binary);
        out.write(step.text.data(), static_cast<std::streamsize>(step.text.size()));
    } else if (step.kind == StepKind::MakeFolder) {
        fs::create_directory(Name);
    }
}
