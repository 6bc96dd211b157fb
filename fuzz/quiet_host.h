// The core host of the fuzz targets: no log output, and a fatal box ends
// the run, quietly or as a finding.
//
// A fatal box ends the game. Nothing that players bring (a saved game, the
// other files of the save folder, which is shared whole) may raise one: in
// a target that reads such input a box is a finding, told on the error
// output with its text, and the run aborts where the box was raised, so
// that the stack shows what raised it. So is the insert-disc prompt, which
// ends the game at Cancel and asks for ever at OK: no disc holds what a
// saved game names. That holds for the boxes of this
// host and for those of any engine made while it lives, which installs
// itself as the core's host and shows its own boxes (seen through the
// core's fatal-box watch, its constructor's included). Readers that also
// serve the game's own data, where some boxes are the game's answer to a
// designer's mistake (a table too small for the data, a picture format it
// does not know), note the boxes and let the target judge them.
#pragma once

#include "core/services.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

enum class EFatalBoxes {
    Finding, // every fatal box is a finding
    Noted,   // a fatal box ends the run quietly and is noted (HadFatalError)
};

// Tells of a fatal box as a finding and ends the run.
[[noreturn]] inline void ReportFatalBox(std::string_view text) {
    std::fprintf(stderr, "a fatal box ends the game: %.*s\n", static_cast<int>(text.size()), text.data());
    std::abort();
}

// Tells of the insert-disc prompt as a finding and ends the run.
[[noreturn]] inline void ReportFilePrompt(std::string_view path) {
    std::fprintf(stderr, "the disc prompt ends the game or asks for ever: %.*s\n",
                 static_cast<int>(path.size()), path.data());
    std::abort();
}

class CQuietHost final : public CCoreHost {
public:
    explicit CQuietHost(EFatalBoxes boxes) : boxes_(boxes), previous_(SetCoreHost(this)) {
        if (boxes_ == EFatalBoxes::Finding) {
            previousWatch_ = SetFatalBoxWatch(ReportFatalBox);
            previousPromptWatch_ = SetFilePromptWatch(ReportFilePrompt);
        }
    }
    ~CQuietHost() override {
        if (boxes_ == EFatalBoxes::Finding) {
            SetFatalBoxWatch(previousWatch_);
            SetFilePromptWatch(previousPromptWatch_);
        }
        SetCoreHost(previous_);
    }
    CQuietHost(const CQuietHost&) = delete;
    CQuietHost& operator=(const CQuietHost&) = delete;

    void WriteLog(std::string_view) override {}
    void ShowFatalError(std::string_view text) override {
        if (boxes_ == EFatalBoxes::Finding)
            ReportFatalBox(text);
        fatal_ = quitting_ = true;
        fatalText_ = text;
    }
    bool IsVerbose() const override { return true; } // verbose paths get fuzzed too
    bool IsQuitting() const override { return quitting_; }
    std::string GetCdPath() const override { return {}; }
    void ReportFileError(std::string_view path) override {
        if (boxes_ == EFatalBoxes::Finding)
            ReportFilePrompt(path);
        quitting_ = true;
    }
    bool HadFatalError() const { return fatal_; }
    // The text of the last fatal box.
    const std::string& FatalText() const { return fatalText_; }

private:
    const EFatalBoxes boxes_;
    CCoreHost* previous_;
    FatalBoxWatch previousWatch_ = nullptr;
    FilePromptWatch previousPromptWatch_ = nullptr;
    bool quitting_ = false;
    bool fatal_ = false;
    std::string fatalText_;
};
