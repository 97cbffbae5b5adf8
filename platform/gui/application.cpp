#include "platform/gui/application.h"
#include "platform/exception.h"
#include "platform/gui/form.h"
#include "native.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cctype>
#include <cstdio>
#include <cstdlib>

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

bool hasDisplay()
{
#if defined(_WIN32) || defined(__APPLE__)
    return true;
#else
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#endif
}

[[noreturn]] void cannotStart(const std::string& title, const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), why.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

[[noreturn]] void noDisplay(const std::string& title)
{
    cannotStart(title, "no display to open the window on (set DISPLAY, or start it with scripts/run)");
}

const std::string* startingTitle = nullptr;
bool displayUnreachable = false;

// While the toolkit starts, a fatal message would abort the process with a
// screenful of advice; say in one line what went wrong instead.
void startupMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("connect to display")))
        displayUnreachable = true;
    if (type != QtFatalMsg)
        return;
    if (displayUnreachable)
        noDisplay(*startingTitle);
    cannotStart(*startingTitle, "cannot open the window: " + message.section(QLatin1Char('\n'), 0, 0).toStdString());
}

// Windows tells a program how to show its first window (maximized from a
// shortcut's settings, minimized from "start /min"); honour it there.
void showAsStarted(QWidget* window)
{
#ifdef _WIN32
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        switch (startup.wShowWindow) {
        case SW_SHOWMAXIMIZED:
            window->showMaximized();
            return;
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
        case SW_MINIMIZE:
            window->showMinimized();
            return;
        default:
            break;
        }
    }
#endif
    window->show();
}

void defaultMessageBox(const std::string& text, const std::string& caption)
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, toQString(caption), toQString(text), QMessageBox::Ok, active);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Not every desktop hands the focus back when a box closes; the window
    // the user was in gets it back here, with its focused control.
    if (active)
        active->activateWindow();
}

} // namespace

struct TApplication::Toolkit {
    int argc = 1;
    char* argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app;
};

TApplication::TApplication(std::string programPath)
    : programPath_(std::move(programPath))
    , title_(TitleFor(programPath_))
    , messageBox_(defaultMessageBox)
{
    Application = this;
}

TApplication::~TApplication()
{
    forms_.clear();
    toolkit_.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    if (toolkit_)
        return;
    if (!hasDisplay())
        noDisplay(title_);

    toolkit_ = std::make_unique<Toolkit>();
    // Only the program's name reaches the toolkit: the program takes no
    // command line, and none of the toolkit's options either.
    toolkit_->argv[0] = programPath_.data();
    startingTitle = &title_;
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    toolkit_->app = std::make_unique<QApplication>(toolkit_->argc, toolkit_->argv);
    qInstallMessageHandler(previous);
    startingTitle = nullptr;

    if (QFile::exists(QStringLiteral(":/MAINICON")))
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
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

int TApplication::Run()
{
    if (TForm* main = MainForm()) {
        showAsStarted(widgetOf(*main));
        QApplication::exec();
    }
    return 0;
}

void TApplication::ProcessMessages()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

void TApplication::SetMessageBox(MessageBoxFunction messageBox)
{
    messageBox_ = messageBox ? std::move(messageBox) : defaultMessageBox;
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
    std::string name = programPath.substr(programPath.find_last_of("/\\") + 1);
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}
