// Scanning primitives for the engine's text files (variable blocks, state
// files, configuration). They read a stream positioned by the caller, one
// character at a time, the way the scanf directives of those formats do,
// but with bounded stores and with numbers read as plain decimals only.
// A carriage return before a line feed is dropped wherever text is kept.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Skips blanks, tabs, carriage returns and newlines.
void ScanSpace(std::FILE* file);

// Skips white space, then consumes the character when it is next. True when it was there.
bool ScanLiteral(std::FILE* file, char c);

// Skips white space, then reads characters up to white space, end of file or
// one of the stop characters. The whole token is consumed; at most maxLength
// characters are kept. True when at least one character was read.
bool ScanToken(std::FILE* file, std::string& out, std::string_view stops = {},
               std::size_t maxLength = static_cast<std::size_t>(-1));

// Consumes the rest of the line, leaving its line end unread.
void SkipRestOfLine(std::FILE* file);

// The line, counted from 1 at the stream's start, of the next character
// that is not white space, as a reader that failed there would see it (the
// end's line when none follows). The read position is kept.
int LineOfNextToken(std::FILE* file);

// Skips white space, then a double quote, then reads up to the next double
// quote (line ends included) and consumes it. False when no quote was next
// (nothing but white space consumed) or when the string was empty (the
// opening quote consumed, the closing one left unread).
bool ScanQuoted(std::FILE* file, std::string& out, std::size_t maxLength = static_cast<std::size_t>(-1));

// The text as one quoted string of these files: between double quotes, with
// a carriage return added before every CR LF pair. Reading drops one CR
// before a line feed (for files saved with CR LF line ends), so the text
// reads back exactly as it was. The text holds no double quote.
std::string QuoteText(std::string_view text);

// Skips white space, then reads a decimal integer (saturating) or number.
// False when no digits were there.
bool ScanInt(std::FILE* file, int& value);
bool ScanFloat(std::FILE* file, float& value);
