// The names of the AV layer's notifications that travel by name alone, without a message class of their own.
#pragma once

// On the current window's centre: the document was changed outside the undo
// machinery (a replaced word, the Layout dialog's changes); it is marked modified.
inline constexpr const char kAVDocumentChangedName[] = "Document Changed";
// On the global centre, around printing the script; the spelling underline stops meanwhile.
inline constexpr const char kAVPrintingStartedName[] = "Printing started";
inline constexpr const char kAVPrintingFinishedName[] = "Printing finished";
