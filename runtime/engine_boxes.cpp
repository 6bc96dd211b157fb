// The engine's message boxes: the fatal box, the OK/Cancel box and the
// insert-disc prompt. Boxes are shown by the main thread only; the worker
// threads hand theirs over (ShowHandedOverBoxes). Automated runs
// (KORVA_MSGBOX) show nothing and log the caption and text instead.
#include "runtime/engine.h"

#include "core/files/file_namers.h"
#include "platform/message_box.h"
#include "runtime/shell/file_error_prompt.h"
#include "runtime/screen_hooks.h"
#include "runtime/shell/shell_flags.h"

#include <chrono>

bool CEngine::ShowBox(std::string_view text, bool question) {
    const platform::MessageBoxResult result = platform::ShowMessageBox(
        kBoxCaption, text, question ? platform::MessageBoxIcon::Information : platform::MessageBoxIcon::Error,
        question ? platform::MessageBoxButtons::OkCancel : platform::MessageBoxButtons::Ok);
    if (result.automated) {
        std::string line = std::string(kBoxCaption) + ": " + std::string(text);
        if (!line.ends_with('\n'))
            line += '\n';
        WriteLog(line);
    }
    return result.answer == platform::MessageBoxAnswer::Ok;
}

void CEngine::ShowFatalError(std::string_view text) {
    if (const FatalBoxWatch watch = GetFatalBoxWatch())
        watch(text);
    ShowFatalBox(text);
}

void CEngine::ShowFatalBox(std::string_view text) {
    restart_ = false;
    quit_ = true;
    g_runFailed = true;
    if (!IsMainThread()) {
        auto box = std::make_shared<HandedOverBox>();
        box->text = text;
        std::lock_guard lock(boxMutex_);
        handedOverBoxes_.push_back(std::move(box));
        return;
    }
    if (hooks_)
        hooks_->PresentBeforeBox();
    input_.ReleaseMouseHold();
    if (hooks_)
        hooks_->ShowSystemCursor(true);
    ShowBox(text, false);
}

void CEngine::AskOkCancel(std::string_view text) {
    if (!IsMainThread()) {
        auto box = std::make_shared<HandedOverBox>();
        box->text = text;
        box->question = true;
        std::unique_lock lock(boxMutex_);
        handedOverBoxes_.push_back(box);
        // The answer comes from the main thread; a quit (Cancel elsewhere,
        // a fatal error, the window closed) ends the wait as well.
        while (!box->answered && !quit_)
            boxAnswered_.wait_for(lock, std::chrono::milliseconds(10));
        return;
    }
    if (hooks_)
        hooks_->PresentBeforeBox();
    input_.ReleaseMouseHold();
    if (hooks_)
        hooks_->ShowSystemCursor(true);
    if (ShowBox(text, true)) {
        input_.AddMouseHold();
    } else {
        restart_ = false;
        quit_ = true;
    }
    if (hooks_) {
        hooks_->ShowSystemCursor(false);
        hooks_->PresentAfterBox();
    }
}

void CEngine::ReportFileError(std::string_view path) {
    if (const FilePromptWatch watch = GetFilePromptWatch())
        watch(path);
    // The prompt asks the player for a disc; the log tells the designer who
    // named the file, once for each file missing in a row.
    bool first = false;
    const std::string prompt = ComposeFileErrorText(path, settings_.GetCdPath(), &first);
    if (first) {
        const std::string namedBy = CFileNamer::DescribeAll();
        LogPrintf("Missing file: %.*s%s%s\n", static_cast<int>(path.size()), path.data(),
                  namedBy.empty() ? "" : ", named by ", namedBy.c_str());
    }
    AskOkCancel(prompt);
    if (quit_) {
        // The game cannot go on without the file: the run has failed.
        g_runFailed = true;
        LogPrintf("Error reading file: %.*s\n", static_cast<int>(path.size()), path.data());
    }
}

void CEngine::ShowHandedOverBoxes() {
    for (;;) {
        std::shared_ptr<HandedOverBox> box;
        {
            std::lock_guard lock(boxMutex_);
            if (handedOverBoxes_.empty())
                return;
            box = handedOverBoxes_.front();
            handedOverBoxes_.pop_front();
        }
        if (box->question)
            AskOkCancel(box->text);
        else
            ShowFatalBox(box->text);
        {
            std::lock_guard lock(boxMutex_);
            box->answered = true;
        }
        boxAnswered_.notify_all();
    }
}
