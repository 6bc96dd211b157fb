// A core host for fuzz targets: no log output, and errors only end the run.
#pragma once

#include "core/services.h"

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
