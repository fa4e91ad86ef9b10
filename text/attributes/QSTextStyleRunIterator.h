// Walks the style runs of one text from its start to its end.
#pragma once

#include "QSTextStyleRun.h"

class QSStyleRunSource;

class QSTextStyleRunIterator {
public:
    // The end value: a default run and no text.
    QSTextStyleRunIterator() = default;

    // The run at offset 0 of the text.
    static QSTextStyleRunIterator Begin(QSStyleRunSource& source);
    static const QSTextStyleRunIterator& End();

    const QSTextStyleRun& GetRun() const { return mRun; }
    // The run at the current run's end; an empty one makes this the end value.
    QSTextStyleRunIterator& operator++();

    // Runs compared by validity, description and range, and the texts by
    // identity; embedded objects are not compared.
    bool operator!=(const QSTextStyleRunIterator& other) const;
    bool operator==(const QSTextStyleRunIterator& other) const { return !(*this != other); }

private:
    QSTextStyleRun mRun;
    QSStyleRunSource* mSource = nullptr;
};
