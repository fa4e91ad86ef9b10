// Identifiers of the "Core" string list (indices 0 to 116) used by the system.
#pragma once

#include "QSStringResourceMgr.h"

#include <cstdint>

inline constexpr const char* kCoreStringList = "Core";
inline constexpr std::int32_t kCoreStringCount = 117;

// Indices the system uses; every other index is defined and unused.
enum QSCoreString : std::int32_t {
    kCoreStyleFirst = 1,        // 1 to 16: style words of a font description
    kCoreStyleLast = 16,
    kCoreUndoDefault = 17,      // the Undo command's text with nothing to undo
    kCoreRedoDefault = 18,
    kCoreUndoFormat = 19,       // the Undo command's text around the action name ("%s")
    kCoreRedoFormat = 20,
    kCoreUndoActionFirst = 21,  // 21 to 40: names of undo actions
    kCoreUndoActionLast = 40,
    kCoreAbbreviations = 52,
    kCoreOpeningProgressWord = 65,
    kCoreLinkOpenVerb = 91,
    kCoreReadOnlySaveWarning = 97,
    kCoreReadOnlySaveWarningDetail = 98,
    kCoreFileInUseWarning = 99,
    kCoreFileReadOnlyWarning = 100,
    kCoreRegistrationAddress = 101,
};

// The identifier of entry index of the "Core" list.
QSStringResID CoreStringID(std::int32_t index);
