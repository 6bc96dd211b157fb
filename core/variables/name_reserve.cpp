#include "core/variables/name_reserve.h"

#include <vector>

namespace {

// The runs of decimal digits in a name, where an index may stand.
struct SDigits {
    std::size_t at;
    std::size_t size;
};

std::vector<SDigits> DigitRuns(std::string_view name) {
    std::vector<SDigits> runs;
    for (std::size_t i = 0; i < name.size();) {
        if (name[i] < '0' || name[i] > '9') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < name.size() && name[end] >= '0' && name[end] <= '9')
            ++end;
        runs.push_back({i, end - i});
        i = end;
    }
    return runs;
}

// The index a run of digits gives, when the game would write it so and it
// is below `count`.
bool IsIndexBelow(std::string_view digits, int count) {
    if (digits.size() > 1 && digits.front() == '0')
        return false;
    long long value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value >= count)
            return false;
    }
    return true;
}

// A name has only a few runs of digits; past this many no family is looked for.
constexpr std::size_t kMostIndices = 4;

} // namespace

CNameReserve::CNameReserve(int entries, std::initializer_list<SName> names) : entries_(entries) {
    for (const SName& name : names) {
        if (name.name.find('#') == std::string_view::npos)
            whole_.insert(name.name);
        else
            families_.emplace(std::string(name.name), name.count);
        count_ += name.count;
    }
}

bool CNameReserve::Holds(std::string_view name) const {
    return whole_.contains(name) || (!families_.empty() && HoldsFamilyMember(name));
}

// Each choice of the name's runs of digits as indices, the rest kept as
// written ("prim_attack1_mod" may be the family "prim_attack#_mod").
bool CNameReserve::HoldsFamilyMember(std::string_view name) const {
    const std::vector<SDigits> runs = DigitRuns(name);
    if (runs.empty() || runs.size() > kMostIndices)
        return false;
    std::string pattern;
    for (unsigned choice = 1; choice < (1u << runs.size()); ++choice) {
        pattern.clear();
        std::size_t from = 0;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (!(choice & (1u << r)))
                continue;
            pattern.append(name.substr(from, runs[r].at - from));
            pattern += '#';
            from = runs[r].at + runs[r].size;
        }
        pattern.append(name.substr(from));
        const auto family = families_.find(pattern);
        if (family == families_.end())
            continue;
        bool below = true;
        for (std::size_t r = 0; r < runs.size() && below; ++r)
            if (choice & (1u << r))
                below = IsIndexBelow(name.substr(runs[r].at, runs[r].size), family->second);
        if (below)
            return true;
    }
    return false;
}
