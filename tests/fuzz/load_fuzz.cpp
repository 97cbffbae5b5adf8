// Random names files through the real loader and through the byte-at-a-time
// model of the line rules: any difference in the names, their count or the
// error raised is a finding.

#include "names/name_list.h"
#include "platform/exception.h"

#include "reference_lines.h"
#include "test_name_list.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void finding(const char* what)
{
    std::fprintf(stderr, "loader and model disagree: %s\n", what);
    std::abort();
}

void moveToScratchFolder()
{
    static const bool done = [] {
        const fs::path dir = fs::temp_directory_path() / ("namelist-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::current_path(dir);
        std::atexit([] {
            const fs::path here = fs::current_path();
            fs::current_path(here.parent_path());
            fs::remove_all(here);
        });
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    moveToScratchFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A new file each time: ext4 writes a file's data out before it lets
    // the file be truncated, which made the run wait on the disk 0.4 to
    // 0.8 ms an input, most of its time.
    fs::remove(TNameList::FileName);
    {
        std::ofstream out(TNameList::FileName, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // One list for the whole run, as the window keeps one: each load must
    // stand on its own whatever the one before left in the entries.
    static TestNameList list;
    std::string error;
    try {
        list.ReadNames(list.arrNames);
    } catch (const Exception& e) {
        error = e.Message();
    }

    const std::vector<std::string> model = ReferenceLines(bytes);
    const bool tooMany = model.size() > static_cast<std::size_t>(arrstr::High);
    const int count = tooMany ? arrstr::High : static_cast<int>(model.size());
    const std::string expectedError = tooMany ? "Too many names: only the first 20 of Names.txt were read" : "";

    if (error != expectedError)
        finding("error");
    if (list.iCount != count)
        finding("count");
    for (int i = 1; i <= count; ++i)
        if (list.arrNames[i] != model[static_cast<std::size_t>(i - 1)])
            finding("name");
    if (list.tNames.IsOpen())
        finding("file left open");
    return 0;
}
