#include "load_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// A file just written goes out to the disk in the background for seconds
// after, beside whatever is timed then. Made without this, the 1 GiB file
// gave its Read 1.52 times its floor in one run of three, 1.14 and 1.29 in
// the others; written out first, 1.25 to 1.28 in three runs.
void writeOut(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
}

fs::path newFolder(const std::string& name)
{
    fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

void readInto(char* memory, const fs::path& file, std::size_t size)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t at = 0;
    for (ssize_t n; at < size && (n = ::read(fd, memory + at, size - at)) > 0;)
        at += static_cast<std::size_t>(n);
    ::close(fd);
}

} // namespace

const fs::path& LoadFiles::BigFileFolder()
{
    static const fs::path folder = [] {
        fs::path dir = newFolder("namelist-bench");
        std::ofstream out(dir / "Names.txt", std::ios::binary);
        const std::size_t line = BigFileSize / LongLines;
        std::string text(line - 1, 'n');
        for (int i = 0; i < LongLines; ++i) {
            text[0] = static_cast<char>('A' + i);
            out << text << '\n';
        }
        out.close();
        writeOut(dir / "Names.txt");
        return dir;
    }();
    return folder;
}

const fs::path& LoadFiles::OneLineFolder()
{
    static const fs::path folder = [] {
        fs::path dir = newFolder("namelist-bench-line");
        std::ofstream out(dir / "Names.txt", std::ios::binary);
        const std::string chunk(std::size_t{1} << 20, 'n');
        for (std::size_t at = 0; at < OneLineSize; at += chunk.size())
            out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), OneLineSize - at)));
        out.close();
        writeOut(dir / "Names.txt");
        return dir;
    }();
    return folder;
}

void LoadFiles::Make()
{
    BigFileFolder();
    OneLineFolder();
    // Registered once the folders' paths exist, so that it runs before they
    // are destroyed.
    std::atexit([] {
        fs::remove_all(BigFileFolder());
        fs::remove_all(OneLineFolder());
    });
}

void LoadFiles::ReadIntoMemory(benchmark::State& state, const fs::path& folder, std::size_t size, bool fresh)
{
    const fs::path file = folder / "Names.txt";
    std::unique_ptr<char[]> memory;
    if (!fresh) {
        memory.reset(new char[size]);
        readInto(memory.get(), file, size);
    }
    for (auto _ : state) {
        if (fresh) {
            memory.reset();
            memory.reset(new char[size]);
        }
        readInto(memory.get(), file, size);
        benchmark::DoNotOptimize(memory.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
