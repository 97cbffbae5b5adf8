#pragma once

// Private to platform/gui: what the shared code asks of each back end.

#include <string>

// The executable's name, and so the title and the box's caption, is UTF-8
// on every system: its characters, whatever the code page.

// The error box: a stop icon and a single OK button; the program's other
// windows are disabled while it shows, and the focus goes back where it was.
void ShowErrorBox(const std::string& text, const std::string& caption);

// text with every character after the first in lower case, read as the
// system reads the name of an executable.
std::string LowerAfterFirst(const std::string& text);

// The file name at the end of path, without the folders before it.
std::string FileNameOf(const std::string& path);

// The executable this process runs, named as the system names it; startedAs
// is what the process was started as (its argv[0]).
std::string ExecutablePath(const std::string& startedAs);
