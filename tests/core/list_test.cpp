#include "core/variables/list.h"
#include "core/variables/hot_name.h"
#include "core/variables/name_reserve.h"
#include "core/variables/variable_table.h"
#include "tests/support/memory_file.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts its deletions so ownership can be checked.
struct Counted : CObject {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

std::vector<std::string> Keys(const CList& list) {
    std::vector<std::string> keys;
    for (int i = 0; i < list.GetCount(); ++i)
        keys.emplace_back(list.GetKey(i));
    return keys;
}

} // namespace

TEST(CList, IteratesInUnsignedByteOrder) {
    CList list(8);
    list.SetOwnsValues(false);
    for (const char* name : {"b", "a", "C", "ab", "\xe4", "A"})
        list.Insert(name, nullptr);
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"A", "C", "a", "ab", "b", "\xe4"}));
}

TEST(CList, ReplacingInOwningTableDeletesOldValueOnce) {
    int deaths = 0;
    CList list(4);
    auto* first = new Counted(&deaths);
    list.Insert("x", first);
    list.Insert("x", first); // the same pointer again: nothing deleted
    EXPECT_EQ(deaths, 0);
    list.Insert("x", new Counted(&deaths));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(list.GetCount(), 1);
    list.Remove("x");
    EXPECT_EQ(deaths, 2);
}

TEST(CList, NonOwningTableNeverDeletes) {
    int deaths = 0;
    Counted a(&deaths), b(&deaths);
    {
        CList list(4);
        list.SetOwnsValues(false);
        list.Insert("a", &a);
        list.Insert("a", &b);
        list.Insert("b", &a);
        list.Remove("b");
        list.RemoveAt(0);
        list.Insert("c", &a);
        list.Clear();
        list.Insert("d", &b);
    }
    EXPECT_EQ(deaths, 0);
}

TEST(CList, DestructionAndClearDeleteOwnedValues) {
    int deaths = 0;
    {
        CList list(4);
        list.Insert("a", new Counted(&deaths));
        list.Insert("b", new Counted(&deaths));
        list.Insert("n", nullptr);
        list.Clear();
        EXPECT_EQ(deaths, 2);
        list.Insert("c", new Counted(&deaths));
    }
    EXPECT_EQ(deaths, 3);
}

// A new name in a full table is not added: the log names it with the
// capacity, and the fatal box says the same without it. Replacing under a
// name the table holds still works.
TEST(CList, FullTableRefusesNewNameWithTheLineAndTheBoxButStillReplaces) {
    CTestHost host;
    CList list(2);
    list.SetOwnsValues(false);
    CObject a, b, c;
    EXPECT_TRUE(list.Insert("a", &a));
    EXPECT_TRUE(list.Insert("b", &b));
    const std::uint64_t refusals = CList::GetRefusals();
    EXPECT_FALSE(list.Insert("zz", &c));
    EXPECT_EQ(CList::GetRefusals(), refusals + 1);
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(host.log, "Maximum CList size exceeded while allocating: zz (2)\n");
    EXPECT_EQ(host.fatalErrors, std::vector<std::string>{"Maximum CList size exceeded while allocating: zz"});
    EXPECT_TRUE(list.Insert("a", &c));
    EXPECT_EQ(list.Find("a"), &c);
    EXPECT_EQ(host.fatalErrors.size(), 1u);
}

// The first refusal ends the run with its box; later ones, in this table or
// another, are only logged.
TEST(CList, RefusalsAfterTheFirstBoxAreLoggedOnly) {
    CTestHost host;
    CList list(1), other(1);
    list.SetOwnsValues(false);
    other.SetOwnsValues(false);
    CObject a;
    list.Insert("a", &a);
    other.Insert("a", &a);
    EXPECT_FALSE(list.Insert("b", &a));
    EXPECT_FALSE(list.Insert("c", &a));
    EXPECT_FALSE(other.Insert("d", &a));
    EXPECT_EQ(host.log, "Maximum CList size exceeded while allocating: b (1)\n"
                        "Maximum CList size exceeded while allocating: c (1)\n"
                        "Maximum CList size exceeded while allocating: d (1)\n");
    EXPECT_EQ(host.fatalErrors, std::vector<std::string>{"Maximum CList size exceeded while allocating: b"});
    EXPECT_EQ(Keys(list), std::vector<std::string>{"a"});
}

// The insert of outside input refuses a name that does not fit to its
// caller (and to anyone who counts refusals), with no line and no box.
TEST(CList, TryInsertRefusesNewNameToItsCallerAlone) {
    CTestHost host;
    CList list(2);
    list.SetOwnsValues(false);
    CObject a, b, c;
    EXPECT_TRUE(list.TryInsert("a", &a));
    EXPECT_TRUE(list.TryInsert("b", &b));
    const std::uint64_t refusals = CList::GetRefusals();
    EXPECT_FALSE(list.TryInsert("zz", &c));
    EXPECT_EQ(CList::GetRefusals(), refusals + 1);
    EXPECT_TRUE(list.TryInsert("a", &c));
    EXPECT_EQ(list.Find("a"), &c);
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(host.log, "");
    EXPECT_TRUE(host.fatalErrors.empty());
}

// A table of 6 that keeps 3 for the game's own names ("own", "slot0",
// "slot1"): other names stop at 3 whatever else it holds, the game's own go
// on to 6; a removal or a rename gives other names their room back, and a
// name of the game's own does not become another where they have none.
// Its owner may give other names more room, never past the capacity.
TEST(CList, OtherNamesStopTheReserveShortOfTheCapacity) {
    CTestHost host;
    static const CNameReserve reserve(3, {{"own"}, {"slot#", 2}});
    CList list(6, &reserve);
    list.SetOwnsValues(false);
    CObject a;
    EXPECT_EQ(list.GetOutsideRoom(), 3);
    EXPECT_EQ(list.OriginOfMadeName("slot1"), EOrigin::kGameData);
    EXPECT_EQ(list.OriginOfMadeName("slot2"), EOrigin::kOutside);
    for (const char* name : {"slot0", "x", "y", "z"})
        EXPECT_TRUE(list.TryInsert(name, &a)) << name;
    EXPECT_FALSE(list.TryInsert("w", &a));
    EXPECT_FALSE(list.TryInsert("slot2", &a)) << "past the family";
    EXPECT_TRUE(list.TryInsert("x", &a)) << "replacing needs no room";
    EXPECT_TRUE(list.TryInsert("own", &a));
    EXPECT_TRUE(list.TryInsert("slot1", &a));
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetOutsideCount(), 3);

    EXPECT_FALSE(list.Rename("own", "w"));
    EXPECT_NE(list.Find("own"), nullptr);
    EXPECT_TRUE(list.Rename("x", "v")) << "one other name for another";
    list.Remove("v");
    EXPECT_TRUE(list.Rename("own", "w"));
    EXPECT_EQ(list.GetOutsideCount(), 3);
    EXPECT_FALSE(list.TryInsert("u", &a));
    EXPECT_TRUE(list.TryInsert("own", &a));
    list.Clear();
    EXPECT_EQ(list.GetOutsideCount(), 0);
    for (const char* name : {"x", "y", "z"})
        EXPECT_TRUE(list.TryInsert(name, &a)) << name;
    EXPECT_TRUE(host.fatalErrors.empty());

    list.SetOutsideRoom(5);
    EXPECT_EQ(list.GetOutsideRoom(), 5);
    EXPECT_TRUE(list.TryInsert("u", &a));
    EXPECT_TRUE(list.TryInsert("v", &a));
    EXPECT_FALSE(list.TryInsert("t", &a));
    list.SetOutsideRoom(100);
    EXPECT_EQ(list.GetOutsideRoom(), 6);
    list.SetOutsideRoom(0);
    EXPECT_EQ(list.GetOutsideRoom(), 3);
    EXPECT_EQ(host.log, "");
}

// A name of the game's own is sure of its room, and takes the full table's
// box, while outside names stay within the capacity less the reserve; once
// the room a data file gave them has let outside input take some of the
// reserve's room, it is refused as theirs are. Where the game's own data
// filled the table, the box is the data's fault whatever it holds. Told by
// what the player meets when the game's code asks for its own name in the
// full table: the box that ends the game, or none and a line in the log.
TEST(CList, AnOwnNameLosesItsBoxOnceOutsideInputTookTheReservesRoom) {
    static const CNameReserve reserve(3, {{"own"}, {"slot#", 2}});
    // Five names of its own (the room a data file gave them) and one of
    // the game's: the table of six is full.
    const std::string full = "{\n x \"1\"\n y \"1\"\n z \"1\"\n w \"1\"\n v \"1\"\n own \"1\"\n}\n";
    const struct {
        const char* filledFrom;
        EOrigin origin;
        bool box;
    } cases[] = {{"a saved game", EOrigin::kOutside, false},
                 {"what this run wrote", EOrigin::kWrittenThisRun, false},
                 {"the game's own data", EOrigin::kGameData, true}};
    for (const auto& c : cases) {
        CTestHost host;
        CVariableTable table(6, &reserve);
        table.SetOutsideRoom(5);
        const CMemoryFile block(full);
        ASSERT_TRUE(table.ReadVariableBlock(block.get(), nullptr, c.origin)) << c.filledFrom;
        ASSERT_EQ(table.GetVariableCount(), 6) << c.filledFrom;
        table.GetVariable("slot1")->SetString("lost");
        EXPECT_EQ(table.FindVariable("slot1"), nullptr) << c.filledFrom;
        EXPECT_EQ(host.fatalErrors.size(), c.box ? 1u : 0u) << c.filledFrom;
        if (c.box)
            EXPECT_NE(host.fatalErrors.front().find("Maximum CList size exceeded while allocating: slot1"),
                      std::string::npos)
                << host.fatalErrors.front();
        else
            EXPECT_NE(host.log.find("Not kept: "), std::string::npos) << c.filledFrom << ": " << host.log;
    }

    // Outside input within its least room leaves the game's own names
    // their room, wherever the table was filled from.
    CTestHost host;
    CVariableTable table(6, &reserve);
    table.SetOutsideRoom(5);
    const CMemoryFile block("{\n x \"1\"\n y \"1\"\n z \"1\"\n own \"1\"\n}\n");
    ASSERT_TRUE(table.ReadVariableBlock(block.get()));
    table.GetVariable("slot0")->SetString("kept");
    table.GetVariable("slot1")->SetString("kept");
    EXPECT_EQ(table.GetVariableCount(), 6);
    EXPECT_STREQ(table.FindVariable("slot1")->GetString(), "kept");
    EXPECT_TRUE(host.fatalErrors.empty());
    EXPECT_EQ(host.log, "");
}

// A family's "#" stands for an index written as the game writes numbers,
// below the family's count; digits that are part of a name stay as they are.
TEST(CNameReserve, HoldsTheNamesListedAndTheMembersOfEachFamily) {
    const CNameReserve reserve(
        40, {{"own"}, {"slot#", 12}, {"map#_marker#_x", 3}, {"prim_attack#_mod", 3}, {"skill_level_red1"}});
    EXPECT_EQ(reserve.CountNames(), 1 + 12 + 3 + 3 + 1);
    for (const char* name :
         {"own", "slot0", "slot11", "map2_marker0_x", "prim_attack2_mod", "skill_level_red1"})
        EXPECT_TRUE(reserve.Holds(name)) << name;
    for (const char* name : {"owner", "slot", "slot12", "slot01", "slot-1", "slot1x", "map3_marker0_x",
                             "map0_marker0_y", "prim_attack9_mod", "skill_level_red2", "#", "slot#"})
        EXPECT_FALSE(reserve.Holds(name)) << name;
}

TEST(CList, OutOfRangeIndicesGiveNullOrNothing) {
    CList list(4);
    list.SetOwnsValues(false);
    CObject a;
    list.Insert("a", &a);
    EXPECT_EQ(list.GetKey(1), nullptr);
    EXPECT_EQ(list.GetValue(-1), nullptr);
    EXPECT_EQ(list.GetKey(-1), nullptr);
    list.RemoveAt(1);
    list.RemoveAt(-1);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(CList, CacheSurvivesFailedLookupAndIsDroppedOnRemoval) {
    CList list(8);
    list.SetOwnsValues(false);
    CObject a, b, c;
    list.Insert("a", &a);
    list.Insert("b", &b);
    EXPECT_EQ(list.Find("b"), &b);
    EXPECT_EQ(list.Find("nope"), nullptr);
    EXPECT_EQ(list.Find("b"), &b);

    // An insertion before the cached entry moves it; the cache must not point at the old slot.
    list.Insert("0", &c);
    EXPECT_EQ(list.Find("b"), &b);
    EXPECT_EQ(list.IndexOf("b"), 2);

    list.Remove("b");
    EXPECT_EQ(list.Find("b"), nullptr);
    list.Find("a");
    list.Rename("a", "z");
    EXPECT_EQ(list.Find("a"), nullptr);
    EXPECT_EQ(list.Find("z"), &a);
    list.Clear();
    EXPECT_EQ(list.Find("z"), nullptr);
    EXPECT_EQ(list.IndexOf("z"), -1);
}

TEST(CList, RenameOntoExistingNameKeepsTheRenamedValue) {
    int deaths = 0;
    CList list(4);
    auto* moved = new Counted(&deaths);
    list.Insert("old", moved);
    list.Insert("new", new Counted(&deaths));
    list.Rename("old", "new");
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.Find("new"), moved);
    list.Rename("absent", "other");
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(CList, RenameInFullTableWorks) {
    CTestHost host;
    CList list(2);
    list.SetOwnsValues(false);
    CObject a, b;
    list.Insert("a", &a);
    list.Insert("b", &b);
    list.Rename("a", "c");
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(host.fatalErrors.empty());
}

TEST(CList, OverlongNamesAreCutTo127Bytes) {
    CList list(4);
    list.SetOwnsValues(false);
    CObject a;
    const std::string longName(300, 'n');
    list.Insert(longName, &a);
    EXPECT_EQ(std::string(list.GetKey(0)), std::string(127, 'n'));
    EXPECT_EQ(list.Find(longName), &a);
    std::string longerName(127, 'n');
    longerName.append("other");
    EXPECT_EQ(list.Find(longerName), &a);
}

TEST(CList, MemorySizeCountsSlotsKeysAndValues) {
    CList list(10);
    list.SetOwnsValues(false);
    CObject a;
    list.Insert("a", &a);
    list.Insert("b", nullptr);
    EXPECT_EQ(list.GetMemorySize(), 10u * 8 + 2 * 128 + a.GetMemorySize());
}

// Many inserts, replacements, renames and removals of names that share
// hash positions, checked against an ordered map after every step: the
// hash index must keep finding every name the order holds, and no other.
TEST(CList, LookupsAgreeWithAnOrderedMapThroughManyChanges) {
    CList list(600);
    list.SetOwnsValues(false);
    std::vector<CObject> objects(8);
    std::map<std::string, CObject*> model;
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xffff;
    };
    const auto name = [&next] { return "n" + std::to_string(next() % 700); };
    for (int step = 0; step < 20000; ++step) {
        const unsigned what = next() % 10;
        if (what < 5) {
            const std::string n = name();
            CObject* const value = &objects[next() % objects.size()];
            if (model.size() < 600 || model.count(n)) {
                list.Insert(n, value);
                model[n] = value;
            }
        } else if (what < 8) {
            const std::string n = name();
            list.Remove(n);
            model.erase(n);
        } else if (what < 9 && !model.empty()) {
            const int index = static_cast<int>(next() % model.size());
            auto it = std::next(model.begin(), index);
            list.RemoveAt(index);
            model.erase(it);
        } else {
            const std::string from = name();
            const std::string to = name();
            const auto found = model.find(from);
            list.Rename(from, to);
            if (found != model.end()) {
                CObject* const value = found->second;
                model.erase(found);
                model[to] = value;
            }
            // A renamed entry moves within the order.
            std::vector<std::string> keys;
            for (const auto& entry : model)
                keys.push_back(entry.first);
            ASSERT_EQ(Keys(list), keys) << "step " << step;
        }
        ASSERT_EQ(list.GetCount(), static_cast<int>(model.size())) << "step " << step;
        const std::string probe = name();
        const auto found = model.find(probe);
        ASSERT_EQ(list.Find(probe), found == model.end() ? nullptr : found->second) << "step " << step;
    }
    int index = 0;
    for (const auto& [key, value] : model) {
        EXPECT_EQ(list.GetKey(index), key);
        EXPECT_EQ(list.Find(key), value);
        EXPECT_EQ(list.IndexOf(key), index);
        ++index;
    }
}

// Callers keep what a lookup found while the change stamp stands still.
TEST(CList, ChangeStampMovesWhenAValueLeavesItsName) {
    CTestHost host;
    CList list(3);
    list.SetOwnsValues(false);
    CObject a, b;
    auto stamp = CList::GetChangeStamp();
    const auto moved = [&stamp] {
        const auto now = CList::GetChangeStamp();
        const bool changed = now != stamp;
        stamp = now;
        return changed;
    };
    list.Insert("a", &a);
    list.Insert("b", &b);
    list.Find("a");
    list.Insert("a", &a); // the same value again
    EXPECT_FALSE(moved()) << "new names and lookups keep every earlier find valid";
    list.Insert("a", &b);
    EXPECT_TRUE(moved()) << "replaced";
    list.Rename("a", "c");
    EXPECT_TRUE(moved()) << "renamed";
    list.Remove("c");
    EXPECT_TRUE(moved()) << "removed";
    list.Insert("c", &a);
    list.Insert("d", &a);
    EXPECT_FALSE(moved());
    list.Insert("e", &a);
    EXPECT_TRUE(moved()) << "refused in a full table";
    list.Clear();
    EXPECT_TRUE(moved()) << "cleared";
}

// A lookup through a kept handle finds what a lookup by text finds, after
// every kind of change, in each table separately.
TEST(CList, HandleLookupFollowsEveryChange) {
    CTestHost host;
    CList list(3);
    CList other(3);
    list.SetOwnsValues(false);
    other.SetOwnsValues(false);
    CObject a, b, c;
    const CHotName name("hp");
    EXPECT_EQ(list.Find(name), nullptr) << "absent, and remembered as absent";
    list.Insert("hp", &a);
    EXPECT_EQ(list.Find(name), &a) << "created";
    other.Insert("hp", &c);
    EXPECT_EQ(other.Find(name), &c);
    EXPECT_EQ(list.Find(name), &a) << "each table keeps its own place";
    list.Insert("hp", &b);
    EXPECT_EQ(list.Find(name), &b) << "replaced";
    list.Insert("aa", &c); // moves hp up in the order
    EXPECT_EQ(list.Find(name), &b);
    list.Remove("hp");
    EXPECT_EQ(list.Find(name), nullptr) << "deleted";
    list.Insert("hp", &a);
    list.Rename("hp", "mp");
    EXPECT_EQ(list.Find(name), nullptr) << "renamed away";
    EXPECT_EQ(list.Find("mp"_hot), &a);
    list.Rename("mp", "hp");
    EXPECT_EQ(list.Find(name), &a) << "renamed onto";
    list.Insert("zz", &c);
    list.Insert("zzz", &c); // refused: the table is full
    EXPECT_EQ(list.Find("zzz"_hot), nullptr);
    list.RemoveAt(0);
    EXPECT_EQ(list.Find(name), &a);
    list.Clear();
    EXPECT_EQ(list.Find(name), nullptr) << "cleared";
    EXPECT_EQ(other.Find(name), &c);
}

TEST(CList, HandleCutsNamesAsTablesDo) {
    CList list(4);
    list.SetOwnsValues(false);
    CObject a, b;
    const std::string longName(200, 'x');
    list.Insert(longName, &a);
    list.Insert(std::string_view("ab\0cd", 5), &b);
    EXPECT_EQ(list.Find(CHotName(std::string(127, 'x'))), &a);
    EXPECT_EQ(list.Find(CHotName(longName + "y")), &a);
    EXPECT_EQ(list.Find("ab"_hot), &b);
    EXPECT_EQ(CHotName("ab").GetNumber(), "ab"_hot.GetNumber()) << "one number per name";
    EXPECT_NE(CHotName("ab").GetNumber(), CHotName("abc").GetNumber());
}

// Random changes to two small tables over a few names, every handle checked
// against a lookup by text after each step.
TEST(CList, HandleLookupsAgreeWithTextLookupsThroughManyChanges) {
    CTestHost host;
    CList first(6), second(6);
    CList* const tables[] = {&first, &second};
    std::vector<CObject> objects(4);
    std::vector<std::string> names;
    std::vector<std::unique_ptr<CHotName>> handles;
    for (int i = 0; i < 10; ++i) {
        names.push_back("v" + std::to_string(i));
        handles.push_back(std::make_unique<CHotName>(names.back()));
    }
    std::uint32_t seed = 777;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xffff;
    };
    for (CList* table : tables)
        table->SetOwnsValues(false);
    for (int step = 0; step < 5000; ++step) {
        CList& table = *tables[next() % 2];
        const std::string& name = names[next() % names.size()];
        switch (next() % 8) {
        case 0:
        case 1:
        case 2:
            table.Insert(name, &objects[next() % objects.size()]);
            break;
        case 3:
        case 4:
            table.Remove(name);
            break;
        case 5:
            table.Rename(name, names[next() % names.size()]);
            break;
        case 6:
            table.RemoveAt(static_cast<int>(next() % 7));
            break;
        default:
            if (next() % 10 == 0)
                table.Clear();
        }
        for (CList* checked : tables)
            for (std::size_t i = 0; i < names.size(); ++i)
                ASSERT_EQ(checked->Find(*handles[i]), checked->Find(names[i])) << "step " << step;
    }
}
