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
#include <utility>
#include <vector>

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

// A file the test writes into a user's folder, and takes away again.
class ScratchFile {
public:
    ScratchFile(fs::path file, const std::string& bytes)
        : file_(std::move(file))
    {
        std::ofstream(file_, std::ios::binary) << bytes;
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        fs::remove(file_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

private:
    fs::path file_;
};

// The user's Documents moved to another folder, as a redirection does, for
// as long as it lives; then back where it was.
class DocumentsMoved {
public:
    explicit DocumentsMoved(const fs::path& folder)
    {
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, Key, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_) != ERROR_SUCCESS)
            return;
        DWORD size = 0;
        if (::RegQueryValueExW(key_, L"Personal", nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
            old_.resize(size);
            had_ = ::RegQueryValueExW(key_, L"Personal", nullptr, &type_, old_.data(), &size) == ERROR_SUCCESS;
        }
        const std::wstring path = folder.wstring();
        moved_ = ::RegSetValueExW(key_, L"Personal", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                     static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)))
            == ERROR_SUCCESS;
    }
    ~DocumentsMoved()
    {
        if (!key_)
            return;
        if (had_)
            ::RegSetValueExW(key_, L"Personal", 0, type_, old_.data(), static_cast<DWORD>(old_.size()));
        else
            ::RegDeleteValueW(key_, L"Personal");
        ::RegCloseKey(key_);
    }
    DocumentsMoved(const DocumentsMoved&) = delete;
    DocumentsMoved& operator=(const DocumentsMoved&) = delete;

    bool moved() const { return moved_; }

private:
    static constexpr const wchar_t* Key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    HKEY key_ = nullptr;
    DWORD type_ = REG_EXPAND_SZ;
    std::vector<BYTE> old_;
    bool had_ = false;
    bool moved_ = false;
};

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
    const ScratchFile file(names, "ann\r\nBob\r\n");

    NamelistProcess app(NamelistProcess::Shortcut {shortcut});
    EXPECT_EQ(comparable(app.image()), comparable(ProgramUnderTest()));
    app.click("Read");
    app.click("AtoZ");
    EXPECT_EQ(app.paneText(), "Bob\r\nann\r\n");
    EXPECT_TRUE(app.boxes().empty());
    EXPECT_EQ(app.close(), 0);
}

// Windows Installer writes the folder into the shortcut as it installs: a
// Documents redirected after that is not followed, and the shortcut goes
// on starting the program in the folder Documents was then.
TEST_F(Installed, StartMenuShortcutKeepsTheDocumentsFolderOfTheInstall)
{
    const fs::path shortcut = startMenuShortcut();
    ASSERT_FALSE(shortcut.empty()) << "no namelist.lnk in the Start menu";
    const fs::path documents = knownFolder(CSIDL_PERSONAL);
    ASSERT_FALSE(documents.empty());
    const fs::path redirected = documents.parent_path() / "Redirected Documents";
    ASSERT_FALSE(fs::exists(redirected)) << "the test leaves a user's own " << redirected << " alone";
    fs::create_directory(redirected);
    struct RemoveFolder {
        fs::path folder;
        ~RemoveFolder()
        {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } removeFolder {redirected};
    ASSERT_FALSE(fs::exists(documents / "Names.txt")) << "the test leaves a user's own Names.txt alone";
    const ScratchFile atInstall(documents / "Names.txt", "ann\r\n");
    const ScratchFile atRedirection(redirected / "Names.txt", "Zed\r\n");

    const DocumentsMoved move(redirected);
    ASSERT_TRUE(move.moved());
    ASSERT_EQ(comparable(knownFolder(CSIDL_PERSONAL)), comparable(redirected))
        << "the system does not take the redirection";
    EXPECT_EQ(comparable(readLink(shortcut).workingFolder), comparable(documents));

    NamelistProcess app(NamelistProcess::Shortcut {shortcut});
    app.click("Read");
    app.click("Display");
    EXPECT_EQ(app.paneText(), "ann\r\n");
    EXPECT_TRUE(app.boxes().empty());
    EXPECT_EQ(app.close(), 0);
}
