#include "platform/gui/application.h"
#include "platform/exception.h"
#include "platform/gui/form.h"
#include "platform/gui/back_end.h"

#include <cstdio>
#include <new>

TApplication* Application = nullptr;

namespace {

std::string messageOf(const std::exception_ptr& error)
{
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

} // namespace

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
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    created->DoCreate();
}

void TApplication::DestroyForm(TForm* form)
{
    std::erase_if(forms_, [form](const auto& owned) { return owned.get() == form; });
}

TForm* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::SetMessageBox(MessageBoxFunction messageBox)
{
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
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

std::string TApplication::TitleFor(const std::string& programPath)
{
    const std::string name = FileNameOf(programPath);
    return LowerAfterFirst(name.substr(0, name.find('.')));
}

std::string TApplication::ExecutablePath(const std::string& startedAs)
{
    return ::ExecutablePath(startedAs);
}
