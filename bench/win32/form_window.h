#pragma once

// What the Windows benchmarks share: finding the program's form, and
// telling time.

#include <windows.h>

#include <string>
#include <vector>

// A path of this machine as the program under Wine sees it.
std::string WindowsPath(const std::string& path);
// The visible form of the process, or nullptr while it has none.
HWND FormOf(DWORD process);
double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to);
double Median(std::vector<double> values);
