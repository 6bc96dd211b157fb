// Records the sounds entities are asked to play while it lives.
#pragma once

#include "core/entities/entity.h"
#include "core/entity_hooks.h"

#include <string>
#include <vector>

// Installs itself as the entity hooks on construction and puts the previous hooks back on
// destruction. Nested recorders must therefore end in reverse order.
class CSoundRecorder : public CEntityHooks {
public:
    CSoundRecorder() : previous_(SetEntityHooks(this)) {}
    ~CSoundRecorder() override { SetEntityHooks(previous_); }
    // A copy would restore previous_ a second time, so copying is not allowed.
    CSoundRecorder(const CSoundRecorder&) = delete;
    CSoundRecorder& operator=(const CSoundRecorder&) = delete;

    // Keeps the entity, the name and the voice flag. The last two flags are ignored.
    void PlaySound(CEntity& entity, std::string_view name, bool voice, bool, bool) override {
        played.push_back({&entity, std::string(name), voice});
    }
    struct Played {
        // The pointer is not owned and may outlive the entity it points to.
        const CEntity* entity;
        std::string name;
        bool voice;
    };
    // The names in the order the sounds were asked for.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Played& p : played)
            names.push_back(p.name);
        return names;
    }
    std::vector<Played> played;

private:
    CEntityHooks* previous_;
};
