#pragma once

// Private to platform: keeps writers away from the file behind an open
// descriptor for as long as it stays open, as far as this system allows.
// False when someone holds it open for writing already.
bool KeepWritersOut(int fd);
