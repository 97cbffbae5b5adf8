#pragma once

// What tests and benchmarks read from the window and do to it as a user
// would, which the program itself never needs: each back end reaches its
// toolkit's widgets for them (tests/support/qt, tests/support/win32).

#include <string>
#include <vector>

class TButton;
class TForm;
class TRichEdit;

// The caption as the user reads it: an ampersand shows as itself.
std::string CaptionOf(const TButton& button);
std::string CaptionOf(const TForm& form);

// Presses the button as the user would; a disabled button takes no press.
void Click(TButton& button);

// The pane's whole text, its lines parted by '\n'.
std::string TextOf(const TRichEdit& pane);
// The pane's lines: one a paragraph, without the empty one the caret waits
// in after the last line added.
std::vector<std::string> LinesOf(const TRichEdit& pane);
// Characters the pane holds at most.
int MaxLengthOf(const TRichEdit& pane);
// Replaces the whole text, as typing it would.
void ReplaceText(TRichEdit& pane, const std::string& text);

// Handles the events that are waiting, painting included, and returns.
void ProcessMessages();
