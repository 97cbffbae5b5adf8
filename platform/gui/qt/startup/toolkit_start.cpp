#include "toolkit_start.h"
#include "platform/gui/cannot_start.h"
#include "startup_output.h"

#include <cstdlib>
#include <string>

namespace {

bool set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

[[noreturn]] void noDisplay()
{
    CannotStart("no display to open the window on: start it from a graphical desktop session, or set DISPLAY");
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

[[noreturn]] void displayRefused(const std::string& reason)
{
    const char* display = std::getenv("DISPLAY");
    CannotStart(std::string("the display ") + (display ? display : "") + " refused the connection (" + reason
        + "): not authorized? XAUTHORITY must name a file that holds the display's cookie");
}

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
            displayRefused(reason);
        noDisplay();
    }
    std::fputs(said.c_str(), stderr);
    CannotStart("cannot open the window: " + message.section(QLatin1Char('\n'), 0, 0).toStdString());
}

} // namespace

void ToolkitStart::RequireDisplay()
{
    if (!set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        noDisplay();
}

std::unique_ptr<QApplication> ToolkitStart::Start(int& argc, char** argv)
{
    StartupOutput output;
    startingOutput = &output;
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    startingOutput = nullptr;
    return app;
}
