// namelist.exe as its installer left it. These cases need an installed copy
// (NAMELIST_E2E_PROGRAM) in a Wine prefix of their own: the package test runs
// them there, and the build's own test list leaves them out.

#include "namelist_process.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path knownFolder(int csidl)
{
    char path[MAX_PATH] {};
    if (FAILED(::SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

// Windows paths name the same file whatever their case or a trailing slash.
std::string comparable(const fs::path& path)
{
    std::string text = path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    while (text.size() > 3 && text.back() == '\\')
        text.pop_back();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The Start menu of the user who installed it: the package is per user.
fs::path startMenuShortcut()
{
    const fs::path link = knownFolder(CSIDL_PROGRAMS) / "namelist.lnk";
    return fs::exists(link) ? link : fs::path {};
}

struct Link {
    std::string target;
    std::string workingFolder;
};

Link readLink(const fs::path& file)
{
    Link link;
    IShellLinkA* shellLink = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
            reinterpret_cast<void**>(&shellLink))))
        return link;
    IPersistFile* persist = nullptr;
    if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
        char text[MAX_PATH] {};
        if (SUCCEEDED(persist->Load(file.wstring().c_str(), STGM_READ))) {
            if (shellLink->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK)
                link.target = text;
            if (shellLink->GetWorkingDirectory(text, MAX_PATH) == S_OK)
                link.workingFolder = text;
        }
        persist->Release();
    }
    shellLink->Release();
    return link;
}

} // namespace

class Installed : public ::testing::Test {
protected:
    void SetUp() override
    {
        com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ASSERT_TRUE(SUCCEEDED(com));
    }
    void TearDown() override
    {
        if (SUCCEEDED(com))
            ::CoUninitialize();
    }

    HRESULT com = E_FAIL;
};

// A user who picks namelist in the Start menu gets it reading Names.txt
// from their Documents folder.
TEST_F(Installed, StartMenuShortcutStartsTheProgramInTheDocumentsFolder)
{
    const fs::path shortcut = startMenuShortcut();
    ASSERT_FALSE(shortcut.empty()) << "no namelist.lnk in the Start menu";
    const Link link = readLink(shortcut);
    EXPECT_EQ(comparable(link.target), comparable(ProgramUnderTest()));
    const fs::path documents = knownFolder(CSIDL_PERSONAL);
    ASSERT_FALSE(documents.empty());
    EXPECT_EQ(comparable(link.workingFolder), comparable(documents));

    const fs::path names = documents / "Names.txt";
    ASSERT_FALSE(fs::exists(names)) << "the test leaves a user's own " << names << " alone";
    std::ofstream(names, std::ios::binary) << "ann\r\nBob\r\n";
    struct Remove {
        fs::path file;
        ~Remove()
        {
            std::error_code ignored;
            fs::remove(file, ignored);
        }
    } remove {names};

    NamelistProcess app(NamelistProcess::Shortcut {shortcut});
    EXPECT_EQ(comparable(app.image()), comparable(ProgramUnderTest()));
    app.click("Read");
    app.click("AtoZ");
    EXPECT_EQ(app.paneText(), "Bob\r\nann\r\n");
    EXPECT_TRUE(app.boxes().empty());
    EXPECT_EQ(app.close(), 0);
}
