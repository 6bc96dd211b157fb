// CObject: the root of every object that lives in a name table and reports
// how much memory it uses (variables, variable tables, renderers, textures,
// sounds, and through the tables processes and entities).
#pragma once

#include <cstddef>

class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    virtual ~CObject() = default;

    // Bytes used by the object itself plus whatever it owns.
    virtual std::size_t GetMemorySize() const { return sizeof(CObject); }

    // How a table that owns the object lets go of it: at once, unless the
    // object is still in use (see CVariableTable::CInUse).
    virtual void Dispose() { delete this; }
};
