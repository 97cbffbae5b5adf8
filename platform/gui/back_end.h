#pragma once

// Private to platform/gui: what the shared code asks of each back end, each
// defined in the back end's file of the same role.

#include <string>

// error_box.cpp. The error box: a stop icon and a single OK button, shown
// as platform/gui/modal_windows.h has it.
void ShowErrorBox(const std::string& text, const std::string& caption);

// cannot_start.cpp. Says line, why the window cannot open or go on, where
// the user of this system looks for it.
void SayCannotStart(const std::string& line, const std::string& title);

// title.cpp. The executable's name, and so the title and the box's
// caption, is UTF-8 on every system: its characters, whatever the code page.
// text, valid UTF-8, in lower case as the system lowers it.
std::string LowerCase(const std::string& text);
// The file name at the end of path, without the folders before it.
std::string FileNameOf(const std::string& path);
// The executable this process runs, named as the system names it; startedAs
// is what the process was started as (its argv[0]).
std::string ExecutablePath(const std::string& startedAs);
