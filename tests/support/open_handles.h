#pragma once

// How many files, sockets and other handles the process holds open now.
int OpenHandleCount();
