#pragma once

// Private to platform: whether anyone holds the file behind an open
// descriptor open for writing, as far as this process can tell.
bool HeldForWriting(int fd);
