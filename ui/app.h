#pragma once

#include <string>

// The program: brings up the application, makes the main window and runs
// until the window is closed. Answers the process's exit code. startedAs is
// what the process was started as (argv[0]).
int RunNamelist(const std::string& startedAs);
