/*
 * Keeps, for each thread, a chain of live origin scopes linked through outer_, with the innermost
 * in t_innermostScope and a ground origin beneath them.
 */
#include "core/files/origin.h"

#include "core/files/link_free_open.h"

namespace {

thread_local const COriginScope* t_innermostScope = nullptr;
thread_local EOrigin t_groundOrigin = EOrigin::kGameData;

} // namespace

EOrigin OriginOfFile(std::string_view path, EOrigin namedFrom) {
    return IsBelowSaveFolder(path) ? EOrigin::kOutside : namedFrom;
}

EOrigin CurrentOrigin() { return t_innermostScope ? t_innermostScope->GetOrigin() : t_groundOrigin; }

COriginScope::COriginScope(EOrigin origin, EOriginScope how)
    : outer_(t_innermostScope),
      origin_(how == EOriginScope::kInPlace ? origin : Outermost(origin, CurrentOrigin())) {
    t_innermostScope = this;
}

// Restoring outer_ relies on scopes ending in reverse order of creation, as stack objects do.
COriginScope::~COriginScope() { t_innermostScope = outer_; }

void SetGroundOrigin(EOrigin origin) { t_groundOrigin = origin; }

EOrigin GetGroundOrigin() { return t_groundOrigin; }
