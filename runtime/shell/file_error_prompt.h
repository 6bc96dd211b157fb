// The texts of the insert-disc prompt shown when a data file does not open.
// The same path reported again counts up; the first four reports of it get
// the short prompt and every further one names the file.
#pragma once

#include <string>
#include <string_view>

// Counts the report (0 for a path other than the last one reported, one more
// for the same path again) and returns the prompt text. The drive letter is
// the first character of the disc folder. `first`, when given, tells whether
// this was the first report of the path in a row.
std::string ComposeFileErrorText(std::string_view path, std::string_view cdPath, bool* first = nullptr);

// Forgets the last reported path.
void ResetFileErrorPrompt();
