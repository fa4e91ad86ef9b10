// Alt with a character types nothing into a text box: it is a system key, for menus and mnemonics, as on Windows.
#pragma once

#include <memory>

namespace user {

// While it lives (one per program, once the GUI application exists): a key
// pressed with Alt and without Control that would type a character is kept
// from whatever takes text (a dialog's text box, a combo box's edit line).
// Menus and mnemonics see such a key before any widget does and still act on
// it; only a letter that is nobody's mnemonic reaches a text box, which would
// type it. Control with Alt stays a typing key: it stands for AltGr on many
// keyboards.
class SystemCharFilter {
public:
    SystemCharFilter();
    ~SystemCharFilter();
    SystemCharFilter(const SystemCharFilter&) = delete;
    SystemCharFilter& operator=(const SystemCharFilter&) = delete;

private:
    class Filter;
    std::unique_ptr<Filter> mFilter;
};

} // namespace user
