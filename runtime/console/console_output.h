// Where the developer console's on-screen text goes. The console prints
// through the text process registered as "consoletext"; it reaches it
// through this small interface so that it depends only on the calls it
// makes. The finder turns the process found under that name into an
// output: by default the process itself when it implements the interface,
// and a text process class of another shape is connected with
// AdaptConsoleText, e.g. SetConsoleOutputFinder(&AdaptConsoleText<CTextProcess>).
#pragma once

class CProcess;

class CConsoleOutput {
public:
    virtual ~CConsoleOutput() = default;
    // Alignment flags: 1 left, 2 right, 4 top, 8 bottom (else centred).
    virtual void SetAlignment(int flags) = 0;
    virtual void SetColour(float red, float green, float blue) = 0;
    // x and y in the text space of the process; caret -1 for none; clip may be null.
    virtual void Print(float x, float y, const char* text, bool panel, int caret, CProcess* clip) = 0;
};

using ConsoleOutputFinder = CConsoleOutput* (*)(CProcess* process);

// Null restores the default finder. Returns the previous one.
ConsoleOutputFinder SetConsoleOutputFinder(ConsoleOutputFinder finder);
// The output for the process (null for a null process or one that prints nothing).
CConsoleOutput* FindConsoleOutput(CProcess* process);

// Forwards the console's calls to a text process class that has the same
// four operations without implementing the interface.
template <class Text> class CConsoleTextAdapter : public CConsoleOutput {
public:
    void Bind(Text* text) { text_ = text; }
    void SetAlignment(int flags) override { text_->SetAlignment(flags); }
    void SetColour(float red, float green, float blue) override { text_->SetColour(red, green, blue); }
    void Print(float x, float y, const char* text, bool panel, int caret, CProcess* clip) override {
        text_->Print(x, y, text, panel, caret, clip);
    }

private:
    Text* text_ = nullptr;
};

// A finder for SetConsoleOutputFinder: the process seen as a Text, through
// one adapter kept for the program run (main thread only).
template <class Text> CConsoleOutput* AdaptConsoleText(CProcess* process) {
    static CConsoleTextAdapter<Text> adapter;
    Text* const text = dynamic_cast<Text*>(process);
    if (!text)
        return nullptr;
    adapter.Bind(text);
    return &adapter;
}
