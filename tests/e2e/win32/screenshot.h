#pragma once

#include <filesystem>

// Writes what the screen shows now to a PNG file, for a person to look at.
// Answers whether the file was written.
bool SaveScreenshot(const std::filesystem::path& file);
