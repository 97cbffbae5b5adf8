// namelist.exe end to end: started in a scratch folder and worked through
// window messages only, as a user (or an automation tool) would.

#include "namelist_process.h"
#include "pointer_cursor.h"
#include "window_bounds.h"
#include "screenshot.h"

#include "file_handle_windows.h"
#include "name_list_fixture.h"
#include "row_name.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <regex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both paths are set before main runs, so start() can take Program as its default argument.
const fs::path Program = ProgramUnderTest();
const fs::path Output = OutputFolder();

// Each pair is a virtual key and whether it goes down (true) or up (false). All strokes go in one
// SendInput call, which keeps other input from slipping in between them. The call returns before
// the program has handled the keys, so callers wait for the effect with eventually().
void keys(std::initializer_list<std::pair<WORD, bool>> strokes)
{
    std::vector<INPUT> inputs;
    for (const auto& [key, down] : strokes) {
        INPUT input {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void press(WORD key)
{
    keys({{key, true}, {key, false}});
}

void pressShifted(WORD key)
{
    // Shift goes down first and comes up last. Left down, it would turn the next plain Tab into a
    // Shift+Tab.
    keys({{VK_SHIFT, true}, {key, true}, {key, false}, {VK_SHIFT, false}});
}

// Puts text on the clipboard, owned by a window of the driver's own: a
// clipboard opened without one takes no data. The clipboard is one for the
// whole Wine session: ctest runs the cases that use it alone.
void putOnClipboard(const std::string& text)
{
    // A message-only window: it can own the clipboard but is never shown and takes no focus from
    // the program.
    HWND owner = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    // CF_TEXT data ends with a zero byte, hence the one extra, and SetClipboardData wants memory
    // allocated as moveable.
    HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    ASSERT_NE(data, nullptr);
    std::memcpy(::GlobalLock(data), text.c_str(), text.size() + 1);
    ::GlobalUnlock(data);
    // Once this succeeds the memory belongs to the system, so it is not freed here.
    EXPECT_NE(::SetClipboardData(CF_TEXT, data), nullptr);
    ::CloseClipboard();
    ::DestroyWindow(owner);
}

// 20,000 characters: lines of a few letters.
std::string moreThanThePanesLimit()
{
    // Five bytes a round: 4,000 rounds make exactly 20,000, well past the pane's limit of 16,384.
    std::string text;
    while (text.size() < 20000)
        text += "abc\r\n";
    return text;
}

LRESULT sendTo(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    // Starts at zero, so a send that gets no answer reads as 0. The checks of EM_GETLIMITTEXT
    // expect 16384 and so fail on a silent pane.
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, Patience, &result);
    return static_cast<LRESULT>(result);
}

} // namespace

// The program in a scratch folder; every test ends by closing its window,
// which must end the program with exit code 0.
class Namelist : public ::testing::Test {
protected:
    // The file goes into the folder the program is started in, before or after start(): a click on
    // Read opens it afresh, so a test can replace the names while the window is up.
    void names(std::string_view bytes) { dir.write("Names.txt", bytes); }
    void start(const fs::path& program = Program, int showCommand = -1, const std::string& startedAs = {})
    {
        app = std::make_unique<NamelistProcess>(program, dir.path(), showCommand, startedAs);
    }
    void TearDown() override
    {
        // A test may stop at an ASSERT before it has started the program; there is then nothing to
        // close. TearDown still runs after a failed ASSERT in the test body, so a program that did
        // start is closed here.
        if (app) {
            EXPECT_EQ(app->close(), 0);
        }
    }
    // The one box that shows, after the click that opened it.
    NamelistProcess::Box onlyBox() const
    {
        const auto boxes = app->boxes();
        // An ASSERT cannot be used in a function that returns a value. With no box showing, the
        // empty Box below lets the caller's own checks fail, where front() of an empty vector
        // would be undefined.
        EXPECT_EQ(boxes.size(), 1u);
        return boxes.empty() ? NamelistProcess::Box {} : boxes.front();
    }

    // For a person to look at, in the build folder. Painting has no message
    // to wait for; a picture only looked at can take a pause instead.
    void screenshot(const char* name) const
    {
        app->sync();
        ::Sleep(500);
        EXPECT_TRUE(SaveScreenshot(Output / name));
    }

    // Declared before app so that it is destroyed after it: the folder outlives the object that
    // runs a program in it.
    ScratchDir dir;
    std::unique_ptr<NamelistProcess> app;
};

TEST_F(Namelist, TypicalRun)
{
    names("bob\r\nBob\r\nalice\r\n");
    start();
    EXPECT_EQ(app->paneText(), "");
    app->click("Read");
    // Read loads the names without showing them; the pane changes with Display or AtoZ.
    EXPECT_EQ(app->paneText(), "");
    app->click("Display");
    EXPECT_EQ(app->paneText(), "bob\r\nBob\r\nalice\r\n");
    app->click("AtoZ");
    // The order is by byte value, capitals first: B is 0x42, a is 0x61, b is 0x62. AtoZ also
    // replaces what the pane held.
    EXPECT_EQ(app->paneText(), "Bob\r\nalice\r\nbob\r\n");
    app->click("Display");
    // Display adds below what is there, and the added names come in sorted order: AtoZ sorted the
    // loaded list itself, not just its picture in the pane.
    EXPECT_EQ(app->paneText(), "Bob\r\nalice\r\nbob\r\nBob\r\nalice\r\nbob\r\n");
    EXPECT_TRUE(app->boxes().empty());
    screenshot("namelist-win32.png");
}

TEST_F(Namelist, WindowAsDesigned)
{
    start();
    RECT frame;
    ::GetWindowRect(app->mainWindow(), &frame);
    EXPECT_EQ(BoundsOf(frame), (Bounds {192, 149, 928, 480}));
    const LONG style = ::GetWindowLongA(app->mainWindow(), GWL_STYLE);
    // WS_OVERLAPPEDWINDOW is several style bits together. Comparing with the whole mask demands
    // all of them; a bare test of the AND would pass with one.
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);

    EXPECT_EQ(ClientBounds(app->button("Read")), (Bounds {56, 40, 75, 25}));
    EXPECT_EQ(ClientBounds(app->button("Display")), (Bounds {56, 80, 75, 25}));
    EXPECT_EQ(ClientBounds(app->button("AtoZ")), (Bounds {56, 120, 75, 25}));
    EXPECT_EQ(ClientBounds(app->pane()), (Bounds {192, 48, 185, 313}));

    char paneClass[32] {};
    ::GetClassNameA(app->pane(), paneClass, sizeof paneClass);
    // The class name of Rich Edit 1.0. Later versions register under other names, such as
    // RichEdit20A.
    EXPECT_STREQ(paneClass, "RICHEDIT");
    const LONG paneStyle = ::GetWindowLongA(app->pane(), GWL_STYLE);
    EXPECT_TRUE(paneStyle & ES_MULTILINE);
    EXPECT_TRUE(paneStyle & ES_WANTRETURN);
    // Here one bit of the three is enough to fail. Without ES_AUTOHSCROLL a long line wraps at the
    // pane's edge.
    EXPECT_FALSE(paneStyle & (WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL));
}

// What the program's properties show, and what installers compare.
TEST(NamelistExecutable, CarriesTheProjectsVersionAndPublisher)
{
    // A plain TEST without the fixture: it reads the executable as a file and starts no program.
    const std::string path = Program.string();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version information in " << path;
    std::vector<char> data(size);
    ASSERT_TRUE(::GetFileVersionInfoA(path.c_str(), 0, size, data.data()));

    // VerQueryValue hands back a pointer into data, not a copy, so data has to stay alive and
    // unresized while fixed is used.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // Each 32-bit half packs two 16-bit numbers. With 0x00010002 in MS and 0x00030000 in LS the
    // text is "1.2.3"; the fourth number, the low word of LS, is left out.
    const std::string fileVersion = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "."
        + std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." + std::to_string(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(fileVersion, NAMELIST_VERSION);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

    const auto text = [&](const char* name) {
        char* value = nullptr;
        UINT chars = 0;
        // The block's name is the language (0409, US English) followed by the code page (04B0,
        // Unicode). A string missing from this block comes back empty and fails the comparison
        // below.
        const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
        return ::VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &chars) && value
            ? std::string(value)
            : std::string();
    };
    EXPECT_EQ(text("ProductVersion"), NAMELIST_VERSION);
    EXPECT_EQ(text("ProductName"), "namelist");
    EXPECT_EQ(text("CompanyName"), NAMELIST_PUBLISHER);
}

// The manifest the system reads from the executable before it starts it.
namespace {

std::string manifestOf(const fs::path& program)
{
    // Mapped as data, the image runs no code and its imports are not loaded; its resources can
    // still be found.
    HMODULE image = ::LoadLibraryExA(program.string().c_str(), nullptr,
        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!image)
        return {};
    std::string text;
    // Type 24 is RT_MANIFEST, and id 1 is the one used for an executable's own process. The bytes
    // are copied out before FreeLibrary, because LockResource points into the mapped image.
    if (HRSRC found = ::FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)))
        if (HGLOBAL loaded = ::LoadResource(image, found))
            text.assign(static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(image, found));
    ::FreeLibrary(image);
    return text;
}

struct ManifestCase {
    const char* name;
    const char* pattern; // an ECMAScript regular expression
    // False turns the row round: the pattern must then not be found anywhere in the manifest.
    bool present;

    friend void PrintTo(const ManifestCase& row, std::ostream* out) { *out << row.name; }
};

} // namespace

class NamelistManifest : public ::testing::TestWithParam<ManifestCase> { };

TEST_P(NamelistManifest, IsInTheExecutableAndDeclares)
{
    const std::string manifest = manifestOf(Program);
    ASSERT_FALSE(manifest.empty()) << "no manifest resource in " << Program.string();
    // One comparison serves both kinds of row, since the search result has to equal present. The
    // search looks anywhere in the text, so a pattern describes just its own element.
    EXPECT_EQ(std::regex_search(manifest, std::regex(GetParam().pattern)), GetParam().present)
        << GetParam().pattern;
}

// The patterns allow for other attributes and white space, but the CommonControls6 row needs name
// to come before version. The last row also accepts a namespace prefix, so that a prefixed
// activeCodePage element is caught as well.
INSTANTIATE_TEST_SUITE_P(Declarations, NamelistManifest,
    ::testing::Values(
        ManifestCase {"PerMonitorV2DpiAwareness", R"(<dpiAwareness[^>]*>\s*PerMonitorV2, PerMonitor\s*</dpiAwareness>)", true},
        ManifestCase {"PerMonitorDpiAwareBeforeIt", R"(<dpiAware[^>]*>\s*true/pm\s*</dpiAware>)", true},
        ManifestCase {"CommonControls6",
            R"(<dependentAssembly>\s*<assemblyIdentity[^>]*name="Microsoft\.Windows\.Common-Controls"[^>]*version="6\.0\.0\.0")",
            true},
        ManifestCase {"Windows7", R"(<supportedOS Id="\{35138b9a-5d96-4fbd-8e2d-a2440225f93a\}"/>)", true},
        ManifestCase {"Windows8", R"(<supportedOS Id="\{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38\}"/>)", true},
        ManifestCase {"Windows81", R"(<supportedOS Id="\{1f676c76-80e1-4239-95bb-83d0f6d0da78\}"/>)", true},
        ManifestCase {"Windows10And11", R"(<supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"/>)", true},
        ManifestCase {"AsInvoker", R"(<requestedExecutionLevel level="asInvoker")", true},
        ManifestCase {"NoCodePageOfItsOwn", "<([A-Za-z0-9]+:)?activeCodePage", false}),
    RowName());

namespace {

std::string lowered(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 0x7F can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The paths of the DLLs process has loaded.
std::vector<std::string> loadedModules(DWORD process)
{
    std::vector<std::string> paths;
    // Listing modules needs both rights. If the process cannot be opened the list stays empty, and
    // the caller's check for exactly one comctl32.dll fails.
    HANDLE handle = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process);
    if (!handle)
        return paths;
    HMODULE modules[512];
    DWORD bytes = 0;
    if (::EnumProcessModules(handle, modules, sizeof modules, &bytes)) {
        // bytes is the room the whole list needs, which may be more than the array holds. With 600
        // modules it reports 600 handles though 512 were written, so the count is capped.
        const DWORD count = std::min<DWORD>(bytes / sizeof(HMODULE), 512);
        for (DWORD i = 0; i < count; ++i) {
            char path[MAX_PATH] {};
            if (::GetModuleFileNameExA(handle, modules[i], path, MAX_PATH))
                paths.push_back(lowered(path));
        }
    }
    ::CloseHandle(handle);
    return paths;
}

} // namespace

TEST_F(Namelist, RunsWithTheCommonControls6Loaded)
{
    start();
    std::vector<std::string> commonControls;
    for (const std::string& path : loadedModules(app->processId()))
        if (path.ends_with("\\comctl32.dll"))
            commonControls.push_back(path);
    // Two would mean that the older library had been loaded beside version 6, and the checks below
    // would look at just the first.
    ASSERT_EQ(commonControls.size(), 1u) << "comctl32.dll is loaded " << commonControls.size() << " times";
    // Version 6 lives side by side with the older one, in its assembly's folder.
    EXPECT_NE(commonControls.front().find("\\winsxs\\"), std::string::npos) << commonControls.front();
    // The text stops after "6.", so a later build of version 6 still matches. It is in lower case
    // because loadedModules lowers the paths.
    EXPECT_NE(commonControls.front().find("microsoft.windows.common-controls_6595b64144ccf1df_6."), std::string::npos)
        << commonControls.front();
}

TEST_F(Namelist, TypedTextStaysUntilAtoZAndNamesGoBelowIt)
{
    names("Bob\r\nAnn\r\n");
    start();
    app->click("Read");
    app->type("typed\rmore");
    // The carriage return in the typed text acts as Enter and reads back as CR LF.
    EXPECT_EQ(app->paneText(), "typed\r\nmore");
    app->click("Display");
    // The typed text ended in the middle of a line; Display starts the names on a new one instead
    // of joining Bob to "more".
    EXPECT_EQ(app->paneText(), "typed\r\nmore\r\nBob\r\nAnn\r\n");
    // Held as an automation tool holds it: AtoZ leaves it the same window.
    HWND held = app->pane();
    app->click("AtoZ");
    EXPECT_EQ(app->paneText(), "Ann\r\nBob\r\n");
    EXPECT_EQ(app->pane(), held);
}

TEST_F(Namelist, MarkupLookingNamesShowAsTyped)
{
    // A rich edit control can take text that opens like RTF for markup and swallow its braces and
    // control words. The lines already end in CR LF, so the pane has to give back exactly the
    // bytes of the file.
    const std::string markup = "{\\rtf1 x}\r\n"
                               "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\b bold\\par}\r\n"
                               "{\\urtf1 y}\r\n"
                               "<b>x</b>\r\n"
                               "&amp; \\par\r\n";
    names(markup);
    start();
    app->click("Read");
    app->click("Display");
    EXPECT_EQ(app->paneText(), markup);
}

TEST_F(Namelist, NamesBeginningWithTheBytesOfAUtf8ByteOrderMarkShowAsTheirBytes)
{
    // "ï»¿Ann" and "ï»¿été" in 1252: the pane decodes nothing.
    names("\xef\xbb\xbf" "Ann\n\xef\xbb\xbf\xe9t\xe9\nZed\n");
    start();
    app->click("Read");
    app->click("Display");
    // The file's bare LFs come out as CR LF. The literal is split before Ann because A is a hex
    // digit and would otherwise be read as part of the \xbf escape.
    EXPECT_EQ(app->paneText(), "\xef\xbb\xbf" "Ann\r\n\xef\xbb\xbf\xe9t\xe9\r\nZed\r\n");
    EXPECT_TRUE(app->boxes().empty());
    screenshot("namelist-win32-bom.png");
}

TEST_F(Namelist, ClipboardPasteStaysWithinThePanesLimitAndADisplayPastItIsRefused)
{
    // A name that fits only a pane whose limit was raised.
    names(std::string(16384, 'm') + "\r\nAnn\r\n");
    start();
    putOnClipboard(moreThanThePanesLimit());
    sendTo(app->pane(), WM_PASTE);
    const std::string pasted = app->paneText();
    EXPECT_LE(pasted.size(), 16384u);
    // One short of the limit is allowed because the cut can fall inside a line break: 16,384 is
    // 3,276 lines of 5 bytes plus 4, which ends between CR and LF.
    EXPECT_GE(pasted.size(), 16383u);
    EXPECT_EQ(pasted.substr(0, 10), "abc\r\nabc\r\n");
    EXPECT_EQ(sendTo(app->pane(), EM_GETLIMITTEXT), 16384);

    app->click("Read");
    app->click("AtoZ");
    const auto box = onlyBox();
    EXPECT_EQ(box.text, "RichEdit line insertion error.");
    app->pressOk(box);
    // AtoZ has cleared the pasted text and put in Ann, which sorts before the m's. The long name
    // then did not fit, and what was already in stayed.
    EXPECT_EQ(app->paneText(), "Ann\r\n");
}

TEST_F(Namelist, TitleComesFromTheExecutableCopiedAsAbcDefExe)
{
    const fs::path copy = dir.path() / "ABC.DEF.EXE";
    ASSERT_TRUE(::CopyFileA(Program.string().c_str(), copy.string().c_str(), FALSE));
    // The title is the executable's, whatever the command line calls it.
    start(copy, -1, "namelist");
    // The folder has no Names.txt, so Read fails and brings up a box whose caption can be checked.
    app->click("Read");
    const auto box = onlyBox();
    // Everything from the first dot goes, not just the extension. The first letter stays as it is
    // and the rest is lowered, so ABC gives Abc, while namelist keeps its small n.
    EXPECT_EQ(box.caption, "Abc");
    EXPECT_EQ(box.text, "File not found.");
    screenshot("namelist-win32-box.png");
    app->pressOk(box);
}

TEST_F(Namelist, TitleKeepsEveryCharacterOfAnExecutableNamedOutsideTheCodePage)
{
    const fs::path copy = dir.path() / L"\u03A9mega \u0418\u043C\u0435\u043D\u0430.exe";
    // The wide calls matter here and at the caption below: the Greek and Cyrillic letters together
    // fit no single Windows code page, so the A functions would lose some of them.
    ASSERT_TRUE(::CopyFileW(Program.wstring().c_str(), copy.wstring().c_str(), FALSE));
    start(copy);
    app->click("Read");
    const auto box = onlyBox();
    wchar_t caption[64] {};
    ::GetWindowTextW(box.window, caption, 64);
    // The lowering reaches beyond ASCII: the capital omega stands first and is kept, while the
    // Cyrillic capital in the second word becomes small.
    EXPECT_EQ(std::wstring(caption), L"\u03A9mega \u0438\u043C\u0435\u043D\u0430");
    EXPECT_EQ(box.text, "File not found.");
    app->pressOk(box);
}

// A click that fails: what the box says, what it does to the window while it
// shows, and that the window goes on afterwards.
// Text another program sets in the pane, or puts in place of its
// selection, far past the pane's limit: the pane ends at its limit, as
// typing stops at it, and the program goes on.
struct TextFromOutside {
    const char* name;
    UINT message;
    bool wide;
    friend void PrintTo(const TextFromOutside& row, std::ostream* out) { *out << row.name; }
};

// Namelist is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base. Failure and StartupShow are built the same way.
class FromAnotherProgram : public Namelist, public ::testing::WithParamInterface<TextFromOutside> { };

TEST_P(FromAnotherProgram, TextFarPastTheLimitEndsAtTheLimit)
{
    const TextFromOutside& row = GetParam();
    start();
    // About 61 times the pane's limit.
    constexpr std::size_t Characters = 1000000;
    DWORD_PTR ignored = 0;
    LRESULT answered = 0;
    if (row.wide) {
        const std::wstring text(Characters, L'x');
        // For EM_REPLACESEL the zero wParam means that the change cannot be undone; WM_SETTEXT
        // does not use it.
        answered = ::SendMessageTimeoutW(app->pane(), row.message, 0, reinterpret_cast<LPARAM>(text.c_str()),
            SMTO_NORMAL, 60000, &ignored);
    } else {
        const std::string text(Characters, 'x');
        answered = ::SendMessageTimeoutA(app->pane(), row.message, 0, reinterpret_cast<LPARAM>(text.c_str()),
            SMTO_NORMAL, 60000, &ignored);
    }
    // Both sends return 0 on a timeout, which would otherwise be mistaken for a wrong pane text
    // further down.
    ASSERT_NE(answered, 0) << "the pane did not answer within a minute";
    EXPECT_EQ(app->paneText(), std::string(16384, 'x'));
    names("Ann\r\n");
    app->click("Read");
    app->click("AtoZ");
    EXPECT_TRUE(app->boxes().empty());
    // The pane was full to its limit, so this passes only if AtoZ empties it before putting in the
    // names.
    EXPECT_EQ(app->paneText(), "Ann\r\n");
}

INSTANTIATE_TEST_SUITE_P(Messages, FromAnotherProgram,
    ::testing::Values(TextFromOutside {"WmSetTextW", WM_SETTEXT, true}, TextFromOutside {"WmSetTextA", WM_SETTEXT, false},
        TextFromOutside {"EmReplaceSelW", EM_REPLACESEL, true}, TextFromOutside {"EmReplaceSelA", EM_REPLACESEL, false}),
    RowName());

struct FailureCase {
    const char* name;
    // No value means that no Names.txt is written, which differs from an empty file.
    std::optional<std::string> names;
    bool heldOpenForWriting;
    std::vector<const char*> before;
    const char* failing;
    std::string message;
    std::vector<const char*> after;
    // The pane's text once the clicks in after are done, before the closing check with a good
    // file.
    std::string paneAfter;

    friend void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }
};

class Failure : public Namelist, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(Failure, ShowsInABoxThatHoldsTheWindowAndTheWindowGoesOn)
{
    const FailureCase& row = GetParam();
    if (row.names)
        names(*row.names);
    // Declared outside the if so that the handle stays open through the clicks, until the reset
    // further down.
    std::optional<FileHandle> writer;
    if (row.heldOpenForWriting) {
        writer.emplace(OpenForWriting(dir.path() / "Names.txt"));
        ASSERT_TRUE(writer->valid());
    }
    start();
    for (const char* caption : row.before)
        app->click(caption);

    app->click(row.failing);
    const auto box = onlyBox();
    EXPECT_EQ(box.caption, "namelist");
    EXPECT_EQ(box.text, row.message);
    EXPECT_TRUE(box.hasIcon);
    EXPECT_EQ(box.buttons, std::vector<std::string> {"OK"});
    // The box is modal: its owner is disabled while it shows and enabled again after OK.
    EXPECT_FALSE(::IsWindowEnabled(app->mainWindow()));
    EXPECT_EQ(::GetWindow(box.window, GW_OWNER), app->mainWindow());
    // Nothing starts while the box shows, not even a click sent as a message.
    app->click("Read");
    app->click("AtoZ");
    EXPECT_EQ(app->boxes().size(), 1u);

    app->pressOk(box);
    EXPECT_TRUE(app->boxes().empty());
    EXPECT_TRUE(::IsWindowEnabled(app->mainWindow()));
    for (const char* caption : row.after)
        app->click(caption);
    EXPECT_EQ(app->paneText(), row.paneAfter);

    // The file has to be let go first, or the next Read would fail with error 32 again. For rows
    // without a writer this does nothing.
    writer.reset();
    names("ok\r\n");
    app->click("Read");
    app->click("AtoZ");
    EXPECT_EQ(app->paneText(), "ok\r\n");
    EXPECT_TRUE(app->boxes().empty());
}

// The rows also fix what a failure leaves behind. With 21 lines the first 20 stay loaded, and
// Display shows them. With a name too long for the pane, Display stops there: z is in, and the
// short a after it is not tried.
INSTANTIATE_TEST_SUITE_P(Clicks, Failure,
    ::testing::Values(
        FailureCase {"NoNamesFile", std::nullopt, false, {}, "Read", "File not found.", {"Display"}, ""},
        FailureCase {"HeldOpenForWriting", "Ann\r\n", true, {}, "Read", "I/O error 32.", {"Display"}, ""},
        FailureCase {"TwentyOneLines", NumberedLines(21, "\r\n"), false, {}, "Read",
            "Too many names: only the first 20 of Names.txt were read.", {"Display"}, NumberedLines(20, "\r\n")},
        FailureCase {"NamePastThePanesLimit", "z\r\n" + std::string(16384, 'm') + "\r\na\r\n", false, {"Read"},
            "Display", "RichEdit line insertion error.", {}, "z\r\n"}),
    RowName());

// The first show follows the start-up show command the program was given.
struct ShowCase {
    const char* name;
    int command;
    bool maximized;
    bool minimized;

    friend void PrintTo(const ShowCase& row, std::ostream* out) { *out << row.name; }
};

class StartupShow : public Namelist, public ::testing::WithParamInterface<ShowCase> { };

TEST_P(StartupShow, FirstShowFollowsIt)
{
    start(Program, GetParam().command);
    // These calls return a BOOL, an int that is nonzero for true, so it is made a bool before
    // being compared.
    EXPECT_EQ(static_cast<bool>(::IsZoomed(app->mainWindow())), GetParam().maximized);
    EXPECT_EQ(static_cast<bool>(::IsIconic(app->mainWindow())), GetParam().minimized);
    // A minimized window still counts as visible, so this holds for all the rows. For SW_HIDE it
    // is the point: the window shows in spite of the command.
    EXPECT_TRUE(::IsWindowVisible(app->mainWindow()));
}

INSTANTIATE_TEST_SUITE_P(Commands, StartupShow,
    ::testing::Values(ShowCase {"Default", -1, false, false},
        ShowCase {"Maximized", SW_SHOWMAXIMIZED, true, false},
        ShowCase {"MinimizedInactive", SW_SHOWMINNOACTIVE, false, true},
        ShowCase {"Minimized", SW_MINIMIZE, false, true},
        ShowCase {"HiddenShowsNormally", SW_HIDE, false, false}),
    RowName());

// Keys go to the window in front: this case runs alone (see CMakeLists.txt).
TEST_F(Namelist, KeyboardWalksTheTabOrderAndPressesButtons)
{
    start();
    const DWORD thread = app->threadId();
    HWND read = app->button("Read"), display = app->button("Display"), atoz = app->button("AtoZ");
    HWND pane = app->pane();
    // Keys go wherever the focus is, so nothing is pressed before Read has it.
    ASSERT_TRUE(eventually([&] { return FocusOf(thread) == read; }));

    press(VK_RETURN);
    ASSERT_TRUE(eventually([&] { return app->boxes().size() == 1; })) << "Enter did not press Read";
    EXPECT_EQ(onlyBox().text, "File not found.");
    app->pressOk(onlyBox());
    EXPECT_TRUE(eventually([&] { return FocusOf(thread) == read; })) << "the focus did not come back";

    names("bob\r\nBob\r\n");
    press(VK_SPACE);
    press(VK_TAB);
    EXPECT_TRUE(eventually([&] { return FocusOf(thread) == display; }));
    press(VK_SPACE);
    // This proves both Spaces: Display has nothing to show unless the first one pressed Read.
    EXPECT_TRUE(eventually([&] { return app->paneText() == "bob\r\nBob\r\n"; })) << "Space did not press Display";
    press(VK_TAB);
    EXPECT_TRUE(eventually([&] { return FocusOf(thread) == atoz; }));
    press(VK_TAB);
    EXPECT_TRUE(eventually([&] { return FocusOf(thread) == pane; }));
    press(VK_TAB);
    // The pane takes several lines, yet Tab moves on from it and types nothing. The order wraps
    // from the pane back to Read.
    EXPECT_TRUE(eventually([&] { return FocusOf(thread) == read; })) << "Tab did not leave the pane";
    pressShifted(VK_TAB);
    EXPECT_TRUE(eventually([&] { return FocusOf(thread) == pane; }));
    pressShifted(VK_TAB);
    EXPECT_TRUE(eventually([&] { return FocusOf(thread) == atoz; }));
    press(VK_RETURN);
    EXPECT_TRUE(eventually([&] { return app->paneText() == "Bob\r\nbob\r\n"; })) << "Enter did not press AtoZ";
    EXPECT_TRUE(app->boxes().empty());
}

namespace {

// The mouse's own click, wherever the pointer is.
void clickWithTheMouse(HWND window)
{
    RECT bounds;
    ::GetWindowRect(window, &bounds);
    ::SetCursorPos((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    // Zeroed, and without a move flag, both events happen where SetCursorPos has just put the
    // pointer.
    INPUT inputs[2] {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

void pointAt(HWND window)
{
    RECT bounds;
    ::GetWindowRect(window, &bounds);
    ::SetCursorPos((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
}

} // namespace

// Mouse input goes to the window under the pointer of the whole Wine
// session: the Pointer cases run where the keyboard's do.
class PointerOverALongRead : public Namelist {
protected:
    // Ann, then a line of 512 MiB (made without writing it): a Read of
    // seconds, long enough to click in.
    void SetUp() override
    {
        names("Ann\r\n");
        // "Ann" and its line break are 5 bytes; the rest is zeros up to the end of the file, with
        // no line break, so it counts as one second line.
        fs::resize_file(dir.path() / "Names.txt", 5 + 512ull * 1024 * 1024);
        start();
    }
    bool busy() const { return pointer.Busy(); }

    // Can use dir because that member belongs to the base class and is built first.
    const PointerCursor pointer {dir.path()};
};

TEST_F(PointerOverALongRead, ShowsTheBusyCursorAndNoClickGetsIn)
{
    HWND read = app->button("Read"), display = app->button("Display"), atoz = app->button("AtoZ");
    pointAt(display);
    app->sync();
    // The starting point: a cursor that was busy all along would make the wait below pass without
    // a Read.
    EXPECT_FALSE(busy()) << "over the window before the Read";

    clickWithTheMouse(read);
    pointAt(display);
    ASSERT_TRUE(eventually([&] { return busy(); })) << "no busy cursor while the Read runs";
    EXPECT_FALSE(::IsWindowEnabled(app->mainWindow()));
    clickWithTheMouse(display);
    clickWithTheMouse(atoz);
    // And as a message, as another program may click.
    ::SendNotifyMessageA(display, BM_CLICK, 0, 0);
    app->sync();
    ASSERT_TRUE(busy()) << "the Read ended before the clicks were made: they prove nothing";

    EXPECT_TRUE(eventually([&] { return !busy(); })) << "the busy cursor stayed";
    EXPECT_TRUE(eventually([&] { return ::IsWindowEnabled(app->mainWindow()) != FALSE; }));
    app->sync();
    // A Display that got in would have put Ann in the pane and raised the box for the long line,
    // so an empty pane and no box rule it out.
    EXPECT_TRUE(app->boxes().empty()) << "a click made during the Read was done after it";
    EXPECT_EQ(app->paneText(), "");

    // The Read loaded both lines: the long one does not fit the pane.
    app->click("Display");
    const auto box = onlyBox();
    EXPECT_EQ(box.text, "RichEdit line insertion error.");
    app->pressOk(box);
    EXPECT_EQ(app->paneText(), "Ann\r\n");
}

// TearDown closes the window while the Read still runs. The Read is
// clicked as a message: the click is the program's to take, whatever the
// session's mouse does meanwhile.
TEST_F(PointerOverALongRead, ClosedWhileTheReadRunsEndsTheProgramWithZero)
{
    HWND read = app->button("Read");
    pointAt(read);
    ASSERT_FALSE(busy()) << "over the window before the Read";
    ::SendNotifyMessageA(read, BM_CLICK, 0, 0);
    // Shows that the Read has begun; ending the test here lets TearDown close the window in the
    // middle of it.
    ASSERT_TRUE(eventually([&] { return busy(); })) << "no busy cursor while the Read runs";
}

// Wine does not deactivate the only window when it is minimized; restored,
// the window must not send the focus back to Read, where the next Space
// would press it.
TEST_F(Namelist, KeyboardFocusStaysWhereItWasAfterMinimizeAndRestore)
{
    names("b\r\na\r\n");
    start();
    const DWORD thread = app->threadId();
    HWND atoz = app->button("AtoZ");
    app->click("Read");
    ASSERT_TRUE(eventually([&] { return FocusOf(thread) == app->button("Read"); }));
    press(VK_TAB);
    press(VK_TAB);
    // Two Tabs from Read pass Display and reach AtoZ, a button other than the one that has the
    // focus at the start.
    ASSERT_TRUE(eventually([&] { return FocusOf(thread) == atoz; }));

    ::ShowWindow(app->mainWindow(), SW_MINIMIZE);
    app->sync();
    EXPECT_TRUE(eventually([&] { return ::IsIconic(app->mainWindow()); }));
    ::ShowWindow(app->mainWindow(), SW_RESTORE);
    app->sync();
    EXPECT_TRUE(eventually([&] { return !::IsIconic(app->mainWindow()); }));
    // Waited for on its own, since the window can stop being minimized before the focus has
    // settled.
    EXPECT_TRUE(eventually([&] { return FocusOf(thread) == atoz; })) << "the focus moved";
    press(VK_SPACE);
    // Sorted names can come only from AtoZ. Had the focus gone back to Read, Space would have
    // loaded the file again and left the pane empty.
    EXPECT_TRUE(eventually([&] { return app->paneText() == "a\r\nb\r\n"; })) << "Space did not press AtoZ";
}

TEST_F(Namelist, KeyboardCtrlVPastesNoMoreThanThePanesLimit)
{
    start();
    const DWORD thread = app->threadId();
    HWND pane = app->pane();
    ASSERT_TRUE(eventually([&] { return FocusOf(thread) == app->button("Read"); }));
    // Read is first in the tab order, so one step back wraps round to the pane.
    pressShifted(VK_TAB);
    ASSERT_TRUE(eventually([&] { return FocusOf(thread) == pane; }));
    putOnClipboard(moreThanThePanesLimit());
    keys({{VK_CONTROL, true}, {'V', true}, {'V', false}, {VK_CONTROL, false}});
    // Waits for the lower bound; the upper bound is checked after the sync, because text still
    // arriving could pass the limit after this first look.
    EXPECT_TRUE(eventually([&] { return app->paneText().size() >= 16383; })) << "Ctrl+V did not paste";
    app->sync();
    EXPECT_LE(app->paneText().size(), 16384u);
    EXPECT_EQ(sendTo(pane, EM_GETLIMITTEXT), 16384);
}
