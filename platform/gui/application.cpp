/*
 * Keeps the program's windows in creation order, derives the title from the executable's name, and
 * turns caught exceptions into a message box. An exception passes through messageOf for its text,
 * MessageText for its closing stop, and messageBox_ for display under title_. The global
 * Application lets the static HandleException reach the live object.
 */
#include "platform/gui/application.h"
#include "platform/exception.h"
#include "platform/gui/form.h"
#include "platform/gui/back_end.h"

#include <cctype>
#include <cstdio>
#include <new>
#include <string_view>

TApplication* Application = nullptr;

namespace {

std::string messageOf(const std::exception_ptr& error)
{
    // Rethrowing is how the type is recovered; the derived types are caught before std::exception,
    // which would otherwise take them first.
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

// The bytes of the UTF-8 character text starts with; 0 where it starts
// with none (a stray byte, an overlong form, a surrogate, past U+10FFFF).
std::size_t utf8Character(std::string_view text)
{
    const auto byte = [text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (byte(at) & 0x3F);
    }
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // least is indexed by length: E0 80 80 decodes to 0, below the 0x800 that three bytes must
    // reach, and ED A0 80 to the surrogate 0xD800; both answer 0.
    if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

bool isUtf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = utf8Character(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

// Where the name is not text, only its ASCII letters are known to be letters.
std::string asciiLowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// title_ reads the member, since the parameter has been moved from by then; programPath_ must stay
// declared before title_.
TApplication::TApplication(std::string programPath)
    : programPath_(std::move(programPath))
    , title_(TitleFor(programPath_))
    , messageBox_(ShowErrorBox)
{
    Application = this;
}

TApplication::~TApplication()
{
    // The windows go before the toolkit that shows them.
    forms_.clear();
    toolkit_.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    // The form is owned before OnCreate runs, so a handler can already find it through MainForm or
    // FindForm, and it stays owned if DoCreate throws.
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    created->DoCreate();
}

void TApplication::DestroyForm(TForm* form)
{
    // A pointer not in the list, null included, removes nothing; removing the first form makes the
    // next one MainForm.
    std::erase_if(forms_, [form](const auto& owned) { return owned.get() == form; });
}

TForm* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

TForm* TApplication::FindForm(const std::function<bool(const TForm&)>& found) const
{
    for (const auto& form : forms_)
        if (found(*form))
            return form.get();
    return nullptr;
}

void TApplication::SetMessageBox(MessageBoxFunction messageBox)
{
    // An empty function restores the standard box, as calling an empty std::function would throw.
    messageBox_ = messageBox ? std::move(messageBox) : ShowErrorBox;
}

void TApplication::ShowException(const std::exception_ptr& error)
{
    messageBox_(MessageText(messageOf(error)), title_);
}

void TApplication::HandleException(const std::exception_ptr& error) noexcept
{
    try {
        if (Application) {
            Application->ShowException(error);
            return;
        }
    } catch (...) {
        // The box itself failed; fall through to the one channel left.
    }
    std::fprintf(stderr, "%s\n", MessageText(messageOf(error)).c_str());
}

std::string TApplication::MessageText(const std::string& message)
{
    // Compared unsigned, so that a UTF-8 ending, 0x80 or above, gets its stop too: "Done" becomes
    // "Done.", while "Done!" stays, '!' being below '.'.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

std::string TApplication::TitleFor(const std::string& programPath)
{
    const std::string name = FileNameOf(programPath);
    // Cut at the first dot: "NameList.v2.exe" gives "NameList" and so the title "Namelist"; a name
    // of ".exe" gives an empty title.
    const std::string stem = name.substr(0, name.find('.'));
    if (stem.empty())
        return stem;
    // The first character stays as it is, the rest in lower case.
    if (!isUtf8(stem))
        return stem.front() + asciiLowered(stem.substr(1));
    const std::size_t first = utf8Character(stem);
    return stem.substr(0, first) + LowerCase(stem.substr(first));
}

std::string TApplication::ExecutablePath(const std::string& startedAs)
{
    return ::ExecutablePath(startedAs);
}
