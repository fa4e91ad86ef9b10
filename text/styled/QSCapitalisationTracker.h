// Capitalises the first letter typed at a sentence start, leaving the words after abbreviations alone.
#pragma once

#include "QSGenericRange.h"

#include <cstdint>
#include <string>
#include <vector>

class QSKeyEvent;

// One per text. It only sees keys while its text wants sentence starts capitalised.
class QSCapitalisationTracker {
public:
    // The process-wide abbreviation list is filled by the first tracker, from "Core" string 52.
    QSCapitalisationTracker();
    QSCapitalisationTracker(const QSCapitalisationTracker&) = delete;
    QSCapitalisationTracker& operator=(const QSCapitalisationTracker&) = delete;

    // A typed key with the selection and the paragraph around it; a lower-case letter that starts
    // a sentence is replaced in the event by its capital.
    void See(QSKeyEvent& event, const QSGenericRange<int>& selection, const QSGenericRange<int>& paragraph);

    // The words after which a period does not end a sentence.
    static const std::vector<std::string>& GetAbbreviations();
    // Fills the list from a text of words separated by single blanks, unless it holds some already.
    static void FillAbbreviations(const std::string& text);

private:
    char Step(char c);
    bool IsAbbreviation() const;

    std::int32_t mState = 0;
    std::int32_t mExpected = -1;
    std::string mTyped;
};
