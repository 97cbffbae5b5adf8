#pragma once

// Private to the Qt back end.

class QMessageBox;

// Once box has its caption and its font: at least as wide as a title bar
// needs to show the caption whole.
void WidenForCaption(QMessageBox& box);
