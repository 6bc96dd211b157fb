// The renderer file of a character written by a test: no textures, the
// given animations of `frames` one-tick frames each, every one looping on
// itself unless `chains` names its next one, a box `half` units out from
// the centre each way and, with walls, a square of walls on that box.
#pragma once

#include <map>
#include <sstream>
#include <string>

inline std::string CharacterRendererText(int half, int animations, const std::map<int, int>& chains,
                                         int frames, bool walls) {
    std::ostringstream text;
    text << "0 0\n0 0\n0 1\n1\n0 0\n0 0 0 0 0\n1 0 0 0 0\n0 1 0 0 0\n" << animations << "\n";
    for (int a = 0; a < animations; ++a) {
        const auto chain = chains.find(a);
        text << frames << " " << (chain == chains.end() ? a : chain->second) << "\n";
        for (int f = 0; f < frames; ++f)
            text << "1 0 0\n";
    }
    const int h = half;
    text << -h << " " << -h << " " << h << " " << h << "\n";
    if (walls)
        text << "4\n"
             << -h << " " << -h << " " << h << " " << -h << " 0\n"
             << h << " " << -h << " " << h << " " << h << " 0\n"
             << h << " " << h << " " << -h << " " << h << " 0\n"
             << -h << " " << h << " " << -h << " " << -h << " 0\n";
    else
        text << "0\n";
    return text.str();
}
