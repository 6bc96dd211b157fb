// A core host for tests: it records the session log and the fatal boxes
// instead of showing anything, and is installed for the lifetime of the object.
#pragma once

#include "core/files/file_namers.h"
#include "core/services.h"

#include <string>
#include <vector>

class CTestHost : public CCoreHost {
public:
    CTestHost();
    ~CTestHost() override;
    CTestHost(const CTestHost&) = delete;
    CTestHost& operator=(const CTestHost&) = delete;

    void WriteLog(std::string_view text) override { log += text; }
    void ShowFatalError(std::string_view text) override {
        fatalErrors.emplace_back(text);
        quitting = true;
    }
    bool IsVerbose() const override { return verbose; }
    bool IsQuitting() const override { return quitting; }
    std::string GetCdPath() const override { return cdPath; }
    void ReportFileError(std::string_view path) override {
        fileErrors.emplace_back(path);
        fileNamers.push_back(CFileNamer::DescribeAll());
        if (++fileErrorCount >= fileErrorsBeforeCancel)
            quitting = true;
    }

    std::string log;
    std::vector<std::string> fatalErrors;
    std::vector<std::string> fileErrors;
    // Who named each of them (core/files/file_namers.h).
    std::vector<std::string> fileNamers;
    bool verbose = false;
    bool quitting = false;
    std::string cdPath;
    int fileErrorsBeforeCancel = 1;
    int fileErrorCount = 0;

private:
    CCoreHost* previous_;
};
