// The detailed-header grid of a page as the page drives it: rows and entries added and removed by list position.
#pragma once

#include <cstdint>

// Implemented by the editing layer's detailed-header container, which makes
// the grid's fields. Positions are those of the items in the data list.
class QSAVDetailedHeaderGridInterface {
public:
    virtual ~QSAVDetailedHeaderGridInterface() = default;

    virtual void RemoveEntryField(std::int32_t listPosition) = 0;
    // Fields for a row whose items were inserted after the item at the position.
    virtual void InsertRow(std::int32_t listPosition) = 0;
    // The fields of the row that starts at the item at the position.
    virtual void RemoveRow(std::int32_t listPosition) = 0;
};
