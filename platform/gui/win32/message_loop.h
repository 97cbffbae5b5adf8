#pragma once

// Private to platform/gui's Win32 back end: the thread's message loop.

#include <windows.h>

// Handles messages until the main window is gone; shows it first with the
// process's start-up show command.
void RunMessageLoop(HWND mainWindow);
// Handles the messages that are waiting and returns.
void ProcessPendingMessages();
// Handles messages until event is set. A WM_QUIT (the main window gone)
// is left for the loop around, and then only the event is waited for.
void HandleMessagesUntil(HANDLE event);
// Every form's window reports its end here: the main window's ends the loop.
void WindowDestroyed(HWND window);
