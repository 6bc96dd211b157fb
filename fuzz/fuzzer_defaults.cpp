// What every fuzz program brings along, so that it runs as DEVELOPING.md shows
// with nothing else set: the leak checker's suppressions (scripts/lsan.supp,
// built in), and artifacts written where the command was given even while an
// input runs in a folder of its own (fuzz/work_folder.h).
#include "fuzz/lsan_suppressions.h"

#include <filesystem>
#include <string>
#include <vector>

extern "C" const char* __lsan_default_suppressions() { return kLsanSuppressions; }

// libFuzzer reads its flags after this: crash, leak and timeout files go to
// an absolute folder, the working folder at the start unless the command
// line names another.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    const std::string here = std::filesystem::current_path().string() + "/";
    bool prefixGiven = false;
    for (int i = 0; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            if (!argument.starts_with(flag))
                continue;
            const std::string value = argument.substr(flag.size());
            if (!value.starts_with('/'))
                argument = flag + here + value;
            prefixGiven = true;
        }
        arguments.push_back(argument);
    }
    if (!prefixGiven)
        arguments.push_back("-artifact_prefix=" + here);
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
    return 0;
}
