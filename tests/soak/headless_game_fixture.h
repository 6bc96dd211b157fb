// The set-up the headless game tests share: a fresh working folder that sees
// the repository's data/, a config.ini with the movies seen and the display
// resolution the test asks for, message boxes answered Cancel (which ends
// the run, and fails it, instead of retrying), OpenAL's null output, and the
// program's hooks and run objects; torn down again after the test. Each test
// starts as the program does: what the game keeps for the whole of a run
// (the weights every character's melee choice shares) starts anew, so that
// a seed plays the same game whatever tests ran before it in the process.
#pragma once

#include "app/program_hooks.h"
#include "characters/fighting/attack_choice.h"
#include "runtime/media/audio_media_hooks.h"
#include "runtime/media/audio_services.h"
#include "runtime/media/media_hooks.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/shell/shell_seams.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class HeadlessGameTest : public ::testing::Test {
protected:
    explicit HeadlessGameTest(int displayResolution) {
        std::filesystem::create_directory_symlink(SourcePath("data"), dir_.Path() / "data");
        dir_.Write("save/config.ini", "DisplayResolution = " + std::to_string(displayResolution) +
                                          "\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");
        setenv("KORVA_MSGBOX", "cancel", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        InstallProgramHooks();
        ResetAttackWeightFactors();
        g_runFailed = false;
        CreateRunObjects();
        SetMediaHooks(&media_);
    }
    ~HeadlessGameTest() override {
        CloseAudio();
        SetMediaHooks(nullptr);
        DestroyRunObjects();
        setenv("KORVA_MSGBOX", "ok", 1);
    }

    CTempDir dir_;
    CAudioMediaHooks media_;
};
