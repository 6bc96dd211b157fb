// The engine's process table and the standard processes' tick and frame.
//
// The table owns its processes. The update and draw loops look every name
// up afresh, since a process may register another one under any name while
// it runs; one that replaces the very process that is running (a screen
// handing over to the next) is only taken out of the table then, and
// deleted once its own call has returned.
#include "runtime/engine.h"

#include "core/resources/texture_cache.h"
#include "core/services.h"
#include "runtime/console/console_process.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/screens/fader_process.h"
#include "runtime/screens/loading_process.h"
#include "runtime/screens/standard_processes.h"
#include "runtime/screens/text_process.h"

void CEngine::CreateProcessTable() {
    processes_ = std::make_unique<CList>(kProcessCapacity);
    quit_ = false;
    restart_ = false;
    input_.CentreMouse();
}

bool CEngine::AddProcess(std::string_view name, CProcess* process) {
    if (!process)
        return false;
    if (!processes_)
        processes_ = std::make_unique<CList>(kProcessCapacity);
    CProcess* const old = processes_->FindAs<CProcess>(name);
    if (old && old != process && old == runningProcess_) {
        processes_->SetOwnsValues(false);
        processes_->Insert(name, process);
        processes_->SetOwnsValues(true);
        replacedProcess_.reset(old);
    } else if (!processes_->Insert(name, process)) {
        // Only the game's own processes have names: one too many is a fault
        // of the code, which ends the program with the full table's box.
        delete process;
        return false;
    }
    return process->Load();
}

CProcess* CEngine::FindProcess(std::string_view name) {
    return processes_ ? processes_->FindAs<CProcess>(name) : nullptr;
}

CProcess* CEngine::GetProcessAt(int index) const {
    return processes_ ? processes_->GetValueAs<CProcess>(index) : nullptr;
}

const char* CEngine::GetProcessNameAt(int index) const {
    return processes_ ? processes_->GetKey(index) : nullptr;
}

int CEngine::GetProcessCount() const { return processes_ ? processes_->GetCount() : 0; }

void CEngine::CreateProcesses() {
    CreateProcessTable();
    for (const char* name : kUpdateOrder)
        AddProcess(name, CreateStandardProcess(name));
}

template <class Call> void CEngine::RunProcess(std::string_view name, Call call) {
    CProcess* const process = FindProcess(name);
    if (!process)
        return;
    CProcess* const outer = runningProcess_;
    runningProcess_ = process;
    call(*process);
    runningProcess_ = outer;
    if (replacedProcess_.get() == process)
        replacedProcess_.reset();
}

void CEngine::UpdateProcesses() {
    if (g_textureCache)
        g_textureCache->ResetUseCounts();
    const CProcessFrameServices& services = GetProcessFrameServices();
    // Whoever shows text prints it again in this tick.
    for (const TextProcessSettings& text : kTextProcesses) {
        if (CProcess* const process = FindProcess(text.name))
            services.clearText(*process);
    }
    for (const char* name : kUpdateOrder)
        RunProcess(name, [](CProcess& process) { process.Update(); });
    StepMusicFade();
}

void CEngine::RenderProcesses() {
    if (!pendingMovie_.empty())
        return;
    const CProcessFrameServices& services = GetProcessFrameServices();
    for (const char* name : kDrawOrder) {
        RunProcess(name, [&services](CProcess& process) {
            services.beginScene(process);
            process.Draw();
            services.endScene();
        });
    }
}

void CEngine::DestroyProcesses() { processes_.reset(); }

// ---- The standard processes by kind ----

namespace {

template <class T> T* FindOfKind(CEngine& engine, std::string_view name) {
    return dynamic_cast<T*>(engine.FindProcess(name));
}

} // namespace

CTextProcess* CEngine::GetText() { return FindOfKind<CTextProcess>(*this, "text"); }
CTextProcess* CEngine::GetSmallText() { return FindOfKind<CTextProcess>(*this, "smalltext"); }
CTextProcess* CEngine::GetConsoleText() { return FindOfKind<CTextProcess>(*this, "consoletext"); }
CFaderProcess* CEngine::GetUiFader() { return FindOfKind<CFaderProcess>(*this, "uifader"); }
CFaderProcess* CEngine::GetAllFader() { return FindOfKind<CFaderProcess>(*this, "allfader"); }
CCursorProcess* CEngine::GetCursor() { return FindOfKind<CCursorProcess>(*this, "cursor"); }
CLoadingProcess* CEngine::GetLoadingScreen() { return FindOfKind<CLoadingProcess>(*this, "loading"); }
CConsoleProcess* CEngine::GetConsole() { return FindOfKind<CConsoleProcess>(*this, "console"); }
