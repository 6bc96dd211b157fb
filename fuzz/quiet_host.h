// Core hosts for fuzz targets: a quiet one (no log output, and errors only
// end the run), and a watch on the fatal boxes of the engine's own.
#pragma once

#include "core/services.h"

#include <string>
#include <string_view>

class CQuietHost final : public CCoreHost {
public:
    CQuietHost() : previous_(SetCoreHost(this)) {}
    ~CQuietHost() override { SetCoreHost(previous_); }
    void WriteLog(std::string_view) override {}
    void ShowFatalError(std::string_view text) override {
        fatal_ = quitting_ = true;
        fatalText_ = text;
    }
    bool IsVerbose() const override { return true; } // verbose paths get fuzzed too
    bool IsQuitting() const override { return quitting_; }
    std::string GetCdPath() const override { return {}; }
    void ReportFileError(std::string_view) override { quitting_ = true; }
    bool HadFatalError() const { return fatal_; }
    // The text of the last fatal box.
    const std::string& FatalText() const { return fatalText_; }

private:
    CCoreHost* previous_;
    bool quitting_ = false;
    bool fatal_ = false;
    std::string fatalText_;
};

// Stands between the core and the host installed before it (the engine,
// once the target has made one), passing everything on, and notes the
// fatal boxes on their way: a target that reads what players bring fails
// when one of them ends the game.
class CFatalBoxWatch final : public CCoreHost {
public:
    CFatalBoxWatch() : previous_(SetCoreHost(this)) {}
    ~CFatalBoxWatch() override { SetCoreHost(previous_); }
    void WriteLog(std::string_view text) override { previous_->WriteLog(text); }
    void ShowFatalError(std::string_view text) override {
        if (!fatal_)
            firstText_ = text;
        fatal_ = true;
        previous_->ShowFatalError(text);
    }
    bool IsVerbose() const override { return previous_->IsVerbose(); }
    bool IsQuitting() const override { return previous_->IsQuitting(); }
    std::string GetCdPath() const override { return previous_->GetCdPath(); }
    void ReportFileError(std::string_view path) override { previous_->ReportFileError(path); }
    bool HadFatalError() const { return fatal_; }
    const std::string& FirstText() const { return firstText_; }

private:
    CCoreHost* previous_;
    bool fatal_ = false;
    std::string firstText_;
};
