// Who named the file being opened. A level names its entities' renderers,
// a renderer its pictures and sounds, a script the files its built-ins
// take, an item the pictures drawn for it: a designer's typo in any of them
// reaches the loaders as a path alone. Whoever hands a name on keeps a
// namer alive meanwhile; when the file is missing, the log says who named
// it ("level grove, entity obj_tree3, renderer data/models/tree.rs").
//
// Namers stand on the stack of the thread that opens the files and nest;
// one costs a pointer's push and pop, and is described only when a file is
// missing. They only describe: where what they name came from, and so
// whether a missing file is asked for, is the origin's (core/files/origin.h).
//
// Beneath every namer of a thread lies its ground (CNamingGround): the
// running game, whose globals name what the HUD, the screens and the
// pointer draw and play (the items' pictures, the portraits, the player's
// renderers and voices) with no level's namer round them. The walk of the
// namers ends on it unless a namer that stands alone comes first.
#pragma once

#include <string>
#include <string_view>

class CFileNamer {
public:
    CFileNamer();
    virtual ~CFileNamer();
    CFileNamer(const CFileNamer&) = delete;
    CFileNamer& operator=(const CFileNamer&) = delete;

    // What this namer is, as the log names it ("entity obj_tree3").
    virtual std::string DescribeNamer() const = 0;
    // True when the namers around this one are not part of what it says.
    virtual bool StandsAlone() const { return false; }

    // Every namer alive on this thread, the outermost first, joined with
    // commas; empty when none is.
    static std::string DescribeAll();

private:
    CFileNamer* outer_;
};

// What the namers of a thread stand on: told last, as the outermost namer.
class CNamingGround {
public:
    // What it is, as the log names it; empty when it says nothing.
    virtual std::string DescribeGround() const = 0;

protected:
    ~CNamingGround() = default;
};

// The ground of the calling thread (null: none), as its owner installs and
// removes it; returns the one before.
const CNamingGround* SetNamingGround(const CNamingGround* ground);
const CNamingGround* GetNamingGround();

// A namer of a kind and a name ("entity", "obj_tree3"), both kept by the
// caller for the namer's life.
class CNamedBy : public CFileNamer {
public:
    CNamedBy(std::string_view kind, std::string_view name) : kind_(kind), name_(name) {}
    std::string DescribeNamer() const override { return std::string(kind_) + " " + std::string(name_); }

private:
    std::string_view kind_;
    std::string_view name_;
};

// The same, with the namers around it (and the ground) no part of what it
// says: a saved game looked at while another game runs, or the game's own
// starting globals read while a saved game's level ends.
class CNamedAlone final : public CNamedBy {
public:
    using CNamedBy::CNamedBy;
    bool StandsAlone() const override { return true; }
};

// The namers of an earlier moment taken up again in place of those of
// this one: a picture named while a level loaded is read later, when it is
// first drawn, by whoever draws it (with the origin of that moment beside
// it: core/files/origin.h).
class CNamedBefore : public CFileNamer {
public:
    explicit CNamedBefore(const std::string& described) : described_(described) {}
    std::string DescribeNamer() const override { return described_; }
    bool StandsAlone() const override { return true; }

private:
    const std::string& described_;
};
