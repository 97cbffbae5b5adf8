#include "toolkit_start.h"
#include "platform/gui/cannot_start.h"
#include "startup_output.h"

#include <pthread.h>

#include <algorithm>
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

// The Wayland library's own complaint, which comes before the X server's
// where the toolkit tried Wayland first.
bool fromWayland(const std::string& line)
{
    return line.find("XDG_RUNTIME_DIR") != std::string::npos || line.find("wayland") != std::string::npos;
}

// The first line of what the X server said, as one line of plain text.
std::string xReason(const std::string& said)
{
    constexpr std::size_t longest = 200;
    std::size_t at = 0;
    std::string first;
    while (at < said.size() && (first.empty() || fromWayland(first))) {
        const std::size_t end = std::min(said.find('\n', at), said.size());
        first = said.substr(at, end - at);
        at = end + 1;
    }
    if (fromWayland(first))
        return {};
    std::string line;
    for (const char c : first.substr(0, longest))
        line += static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? ' ' : c;
    const auto start = line.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    return line.substr(start, line.find_last_not_of(' ') + 1 - start);
}

// Where only Wayland was there to try: a display named by a relative name
// is a socket in XDG_RUNTIME_DIR, which the session sets.
[[noreturn]] void noWaylandDisplay()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (set("WAYLAND_DISPLAY") && name[0] != '/' && !set("XDG_RUNTIME_DIR"))
        CannotStart(std::string("no display to open the window on: WAYLAND_DISPLAY names ") + name
            + ", a socket in XDG_RUNTIME_DIR, which is not set: start it from a graphical desktop session");
    noDisplay();
}

[[noreturn]] void displayRefused(const std::string& reason)
{
    const char* display = std::getenv("DISPLAY");
    CannotStart(std::string("the display ") + (display ? display : "") + " refused the connection (" + reason
        + "): not authorized? XAUTHORITY must name a file that holds the display's cookie");
}

StartupOutput* startingOutput = nullptr;
bool displayUnreachable = false;

QtMessageHandler toolkitsOwn = nullptr;

// A thread the toolkit cannot start is no fatal message of its own, but the
// toolkit then waits for that thread for ever: under a low limit on the
// address space (ulimit -v), the window neither showed nor failed. That
// may happen as the toolkit starts, or when it first needs the thread (the
// one that carries a screen reader's bus).
void refusedAThread(const QString& message)
{
    if (startingOutput)
        startingOutput->Release();
    CannotStart("cannot open the window: the system refused it a thread ("
        + message.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toStdString()
        + "): too little memory (ulimit -v), or too many processes (ulimit -u)?");
}

bool isRefusedThread(const QString& message)
{
    return message.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

void runningMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isRefusedThread(message))
        refusedAThread(message);
    if (toolkitsOwn)
        toolkitsOwn(type, context, message);
}

// While the toolkit starts, a fatal message would abort the process with a
// screenful of advice; say in one line what went wrong instead.
void startupMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("connect to display")))
        displayUnreachable = true;
    if (isRefusedThread(message))
        refusedAThread(message);
    if (type != QtFatalMsg)
        return;
    // The X library writes the reason a server gives for turning a client
    // away, and nothing when there was no server to ask.
    const std::string said = startingOutput->Release();
    if (displayUnreachable) {
        if (!set("DISPLAY"))
            noWaylandDisplay();
        const std::string reason = xReason(said);
        if (!reason.empty())
            displayRefused(reason);
        noDisplay();
    }
    std::fputs(said.c_str(), stderr);
    CannotStart("cannot open the window: " + message.section(QLatin1Char('\n'), 0, 0).toStdString());
}

// Each thread the toolkit starts reserves a stack of the size the stack's
// own limit gives (8 MiB by default) out of the address space, where its
// threads use a small part of one; under a limit on the address space a
// window then fails to start that would fit.
void useSmallThreadStacks()
{
    constexpr std::size_t ThreadStack = std::size_t {1} << 20;
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0)
        return;
    std::size_t size = 0;
    if (::pthread_getattr_default_np(&attributes) == 0 && ::pthread_attr_getstacksize(&attributes, &size) == 0
        && size > ThreadStack && ::pthread_attr_setstacksize(&attributes, ThreadStack) == 0)
        ::pthread_setattr_default_np(&attributes);
    ::pthread_attr_destroy(&attributes);
}

} // namespace

void ToolkitStart::RequireDisplay()
{
    if (!set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        noDisplay();
}

std::unique_ptr<QApplication> ToolkitStart::Start(int& argc, char** argv)
{
    useSmallThreadStacks();
    StartupOutput output;
    startingOutput = &output;
    toolkitsOwn = qInstallMessageHandler(startupMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(runningMessages);
    startingOutput = nullptr;
    return app;
}
