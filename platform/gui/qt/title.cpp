/*
 * Lowercases UTF-8 text and cuts paths to file names, statelessly.
 */
#include "platform/gui/back_end.h"

#include <QString>

std::string LowerCase(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

std::string FileNameOf(const std::string& path)
{
    // Without a slash, npos + 1 wraps to 0: "a" stays "a".
    return path.substr(path.find_last_of('/') + 1);
}

std::string ExecutablePath(const std::string& startedAs)
{
    return startedAs;
}
