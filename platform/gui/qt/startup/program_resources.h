#pragma once

// Private to the Qt back end.

// Once the toolkit is up: the window's icon, and the name of the program's
// desktop entry, from what the executable carries.
void UseProgramResources();
