#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/back_end.h"
#include "accessibility/box_accessibility.h"
#include "descriptors/descriptor_limit.h"
#include "error_box.h"
#include "font.h"
#include "native.h"
#include "startup/startup_output.h"
#include "x11/window_loss_watcher.h"

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool hasDisplay()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

[[noreturn]] void cannotStart(const std::string& title, const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), why.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

[[noreturn]] void noDisplay(const std::string& title)
{
    cannotStart(title, "no display to open the window on: start it from a graphical desktop session, or set DISPLAY");
}

// The first line of what a server said, as one line of plain text.
std::string firstLine(const std::string& said)
{
    constexpr std::size_t longest = 200;
    std::string line;
    for (const char c : said.substr(0, said.find('\n')).substr(0, longest))
        line += static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? ' ' : c;
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(' ') + 1 - first);
}

[[noreturn]] void displayRefused(const std::string& title, const std::string& reason)
{
    const char* display = std::getenv("DISPLAY");
    cannotStart(title, std::string("the display ") + (display ? display : "") + " refused the connection (" + reason
            + "): not authorized? XAUTHORITY must name a file that holds the display's cookie");
}

const std::string* startingTitle = nullptr;
StartupOutput* startingOutput = nullptr;
bool displayUnreachable = false;

// While the toolkit starts, a fatal message would abort the process with a
// screenful of advice; say in one line what went wrong instead.
void startupMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("connect to display")))
        displayUnreachable = true;
    if (type != QtFatalMsg)
        return;
    // The X library writes the reason a server gives for turning a client
    // away, and nothing when there was no server to ask.
    const std::string said = startingOutput->Release();
    if (displayUnreachable) {
        const std::string reason = firstLine(said);
        if (!reason.empty())
            displayRefused(*startingTitle, reason);
        noDisplay(*startingTitle);
    }
    std::fputs(said.c_str(), stderr);
    cannotStart(*startingTitle, "cannot open the window: " + message.section(QLatin1Char('\n'), 0, 0).toStdString());
}

// The toolkit up, or the process ended with one line that says why.
std::unique_ptr<QApplication> startToolkit(int& argc, char** argv, const std::string& title)
{
    StartupOutput output;
    startingOutput = &output;
    startingTitle = &title;
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    startingTitle = nullptr;
    startingOutput = nullptr;
    return app;
}

// The executable carries the window's icon as bare pixels, in each size
// its side (32 bits) then its premultiplied ARGB values, little-endian. A
// compressed image would have the toolkit load every image plug-in and the
// MIME database to decode it, a tenth of the start-up.
QIcon iconFrom(const QByteArray& data)
{
    QIcon icon;
    qsizetype at = 0;
    while (data.size() - at >= 4) {
        const auto side = static_cast<int>(qFromLittleEndian<quint32>(data.constData() + at));
        at += 4;
        if (side <= 0 || side > 1024 || data.size() - at < qsizetype {side} * side * 4)
            break;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        qFromLittleEndian<quint32>(data.constData() + at, qsizetype {side} * side, image.bits());
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
        at += qsizetype {side} * side * 4;
    }
    return icon;
}

void setIconFromResources()
{
    const QResource resource(QStringLiteral(":/MAINICON"));
    if (resource.isValid())
        QApplication::setWindowIcon(iconFrom(resource.uncompressedData()));
}

// A Wayland desktop knows a window's launcher and icon only by the name of
// its desktop entry, which the executable carries.
void setDesktopEntryFromResources()
{
    const QResource resource(QStringLiteral(":/DESKTOPID"));
    if (resource.isValid())
        QGuiApplication::setDesktopFileName(QString::fromUtf8(resource.uncompressedData()).trimmed());
}

} // namespace

std::string LowerAfterFirst(const std::string& text)
{
    // The name is text where it is valid UTF-8; otherwise only its ASCII
    // letters are known to be letters, and every other byte stays.
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (!decoded.isEmpty() && decoded.toUtf8() == QByteArray::fromStdString(text)) {
        const qsizetype first = decoded.at(0).isHighSurrogate() && decoded.size() > 1 ? 2 : 1;
        return (decoded.left(first) + decoded.mid(first).toLower()).toStdString();
    }
    std::string lowered = text;
    for (std::size_t i = 1; i < lowered.size(); ++i)
        lowered[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[i])));
    return lowered;
}

std::string FileNameOf(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

std::string ExecutablePath(const std::string& startedAs)
{
    return startedAs;
}

struct TApplication::Toolkit {
    int argc = 1;
    char* argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app;
    WindowLossWatcher watcher;
};

void TApplication::ToolkitDeleter::operator()(Toolkit* toolkit) const noexcept
{
    delete toolkit;
}

void TApplication::Initialize()
{
    if (toolkit_)
        return;
    if (!hasDisplay())
        noDisplay(title_);
    // Below this the toolkit aborts part-way through its start, or shows a
    // window it can never draw.
    if (!DescriptorLimit::RaiseTo(DescriptorLimit::WindowNeeds))
        cannotStart(title_, "only " + std::to_string(DescriptorLimit::Current())
                + " files may be open at once (ulimit -n), and the window needs "
                + std::to_string(DescriptorLimit::WindowNeeds));

    toolkit_.reset(new Toolkit);
    // Only the program's name reaches the toolkit: the program takes no
    // command line, and none of the toolkit's options either.
    toolkit_->argv[0] = programPath_.data();
    toolkit_->app = startToolkit(toolkit_->argc, toolkit_->argv, title_);

    // Controls start in the font windows are designed in, so that a form
    // that keeps it loads one font before it shows, not two.
    QApplication::setFont(FontFor(TFont {}));
    DescriptorLimit::Guard(title_);
    ErrorBox::Prepare();
    BoxAccessibility::Install();
    setIconFromResources();
    setDesktopEntryFromResources();
}

int TApplication::Run()
{
    if (TForm* main = MainForm()) {
        main->Show();
        toolkit_->watcher.Watch(widgetOf(*main), [] { QCoreApplication::exit(0); });
        QApplication::exec();
    }
    return 0;
}
