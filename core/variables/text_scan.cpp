/*
 * Reads the engine's text files one character at a time from a stream the caller positions. Each
 * reader skips white space, consumes what it takes and pushes back, with ungetc, the one character
 * that ended it, so the next reader starts there. Numbers are gathered into a bounded text and
 * read by ParseInt or ParseFloat.
 */
#include "core/variables/text_scan.h"

#include "core/variables/numbers.h"

namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Appends c unless the kept text is full.
void Keep(std::string& out, std::size_t maxLength, int c) {
    if (out.size() < maxLength)
        out.push_back(static_cast<char>(c));
}

} // namespace

void ScanSpace(std::FILE* file) {
    int c;
    // The first character that is not white space is pushed back for the next reader.
    while ((c = std::getc(file)) != EOF && IsSpace(c)) {
    }
    if (c != EOF)
        std::ungetc(c, file);
}

bool ScanLiteral(std::FILE* file, char expected) {
    ScanSpace(file);
    const int c = std::getc(file);
    // getc returns characters as unsigned values, so a char above 127 must be cast the same way to
    // match.
    if (c == static_cast<unsigned char>(expected))
        return true;
    if (c != EOF)
        std::ungetc(c, file);
    return false;
}

bool ScanToken(std::FILE* file, std::string& out, std::string_view stops, std::size_t maxLength) {
    out.clear();
    ScanSpace(file);
    bool any = false;
    int c;
    while ((c = std::getc(file)) != EOF) {
        if (IsSpace(c) || stops.find(static_cast<char>(c)) != std::string_view::npos) {
            // A stop character is left unread, so a following ScanLiteral can take it.
            std::ungetc(c, file);
            break;
        }
        any = true;
        Keep(out, maxLength, c);
    }
    return any;
}

void SkipRestOfLine(std::FILE* file) {
    int c;
    while ((c = std::getc(file)) != EOF && c != '\r' && c != '\n') {
    }
    if (c != EOF)
        std::ungetc(c, file);
}

int LineOfNextToken(std::FILE* file) {
    const long kept = std::ftell(file);
    if (kept < 0)
        return 0;
    ScanSpace(file);
    const long token = std::ftell(file);
    int line = 1;
    // Counts line feeds from the start up to the token: in the text a LF b LF c, the token c sits
    // at offset 4, two line feeds come before it, and the line is 3.
    if (std::fseek(file, 0, SEEK_SET) == 0) {
        for (long at = 0; at < token; ++at) {
            const int c = std::getc(file);
            if (c == EOF)
                break;
            line += c == '\n' ? 1 : 0;
        }
    }
    // Going back to the kept position leaves the skipped white space unread again.
    std::fseek(file, kept, SEEK_SET);
    return line;
}

bool ScanQuoted(std::FILE* file, std::string& out, std::size_t maxLength) {
    out.clear();
    if (!ScanLiteral(file, '"'))
        return false;
    int c = std::getc(file);
    if (c == '"') {
        // Only the closing quote is pushed back; the opening one stays consumed.
        std::ungetc(c, file);
        return false;
    }
    bool pendingCr = false;
    // A carriage return waits one character: it is kept when anything but a line feed follows and
    // dropped before one, so CR LF reads as LF.
    while (c != EOF && c != '"') {
        if (pendingCr && c != '\n')
            Keep(out, maxLength, '\r');
        pendingCr = c == '\r';
        if (!pendingCr)
            Keep(out, maxLength, c);
        c = std::getc(file);
    }
    if (pendingCr)
        Keep(out, maxLength, '\r');
    return true; // the closing quote (if any) is consumed
}

std::string QuoteText(std::string_view text) {
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Doubling the CR of each CR LF lets ScanQuoted drop one, so CR CR LF reads back as CR LF.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            quoted += '\r';
        quoted += text[i];
    }
    quoted += '"';
    return quoted;
}

bool ScanInt(std::FILE* file, int& value) {
    ScanSpace(file);
    std::string text;
    int c = std::getc(file);
    if (c == '+' || c == '-') {
        text.push_back(static_cast<char>(c));
        c = std::getc(file);
    }
    bool any = false;
    while (IsDigit(c)) {
        any = true;
        // Digits past the 64th are consumed but not kept.
        if (text.size() < 64)
            text.push_back(static_cast<char>(c));
        c = std::getc(file);
    }
    if (c != EOF)
        std::ungetc(c, file);
    if (!any)
        return false;
    value = ParseInt(text);
    return true;
}

bool ScanFloat(std::FILE* file, float& value) {
    ScanSpace(file);
    std::string text;
    int c = std::getc(file);
    if (c == '+' || c == '-') {
        text.push_back(static_cast<char>(c));
        c = std::getc(file);
    }
    bool any = false;
    auto digits = [&] {
        while (IsDigit(c)) {
            any = true;
            if (text.size() < 400)
                text.push_back(static_cast<char>(c));
            c = std::getc(file);
        }
    };
    digits();
    if (c == '.') {
        text.push_back('.');
        c = std::getc(file);
        digits();
    }
    // The exponent joins the text only when a digit follows the e and its optional sign.
    if (any && (c == 'e' || c == 'E')) {
        std::string exponent(1, static_cast<char>(c));
        c = std::getc(file);
        if (c == '+' || c == '-') {
            exponent.push_back(static_cast<char>(c));
            c = std::getc(file);
        }
        if (IsDigit(c)) {
            text += exponent;
            while (IsDigit(c)) {
                if (text.size() < 400)
                    text.push_back(static_cast<char>(c));
                c = std::getc(file);
            }
        }
    }
    if (c != EOF)
        std::ungetc(c, file);
    if (!any)
        return false;
    value = ParseFloat(text);
    return true;
}
