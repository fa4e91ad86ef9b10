// The x extents of the label and the entry of one column of the detailed header, and their stored form.
#pragma once

#include "QSGenericRange.h"
#include "QSIStream.h"
#include "QSNamedValue.h"
#include "QSOStream.h"
#include "QSStreamObjectVector.h"

#include <string>

// In points from the left of the detailed-header area; new ranges have no value.
struct QSAVColumnInfo {
    QSGenericRange<int> label;
    QSGenericRange<int> entry;

    bool operator==(const QSAVColumnInfo&) const = default;
};

// One item of a stored column-info vector. The binary form is four integers:
// entry start and end, label start and end. The XML form keeps the two ranges
// in the child elements "EntryRange" and "LabelRange"; the older form, whose
// item element held one range in its own attributes (the label range, the
// entry range having been overwritten by it), is still read, as both ranges.
template <>
struct QSStreamItem<QSAVColumnInfo> {
    static constexpr std::int32_t kMinBytes = 16;

    static void Write(QSOStream& s, const std::string& n, const QSAVColumnInfo& v)
    {
        s.BeginNamedItem(n);
        WriteNamedRange(s, "EntryRange", v.entry);
        WriteNamedRange(s, "LabelRange", v.label);
        s.EndNamedItem();
    }

    static void Read(QSIStream& s, const std::string& n, QSAVColumnInfo& v)
    {
        if (!s.BeginNamedItem(n))
            return;
        const bool entry = ReadNamedRange(s, "EntryRange", v.entry);
        const bool label = ReadNamedRange(s, "LabelRange", v.label);
        if (!entry && !label) {
            s.ReadRange(v.label);
            v.entry = v.label;
        }
        s.EndNamedItem();
    }
};
