#include "core/variables/hot_name.h"

#include "core/variables/list.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// One number per distinct name, so that tables keep one place per name
// however many handles of it there are. Handles may be made by any thread.
std::uint32_t NumberOf(std::string_view name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::uint32_t> numbers;
    const std::lock_guard lock(mutex);
    const auto [place, added] =
        numbers.try_emplace(std::string(name), static_cast<std::uint32_t>(numbers.size()));
    return place->second;
}

} // namespace

CHotNameRow::CHotNameRow(std::string_view name, int count) : name_(name) {
    for (int index = 0; index < count; ++index)
        names_.push_back(std::make_unique<const CHotName>(name_ + std::to_string(index)));
}

CHotName::CHotName(std::string_view name)
    : name_(CList::CutName(name)), hash_(CList::HashName(name_)), number_(NumberOf(name_)) {}
