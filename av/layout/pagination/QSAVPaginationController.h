// Places a field on the pages: the interface of the pagination controllers of body and header fields.
#pragma once

class QSAVPaginatedField;
class QSAVPaginatedScriptInterface;

class QSAVPaginationController {
public:
    virtual ~QSAVPaginationController() = default;

    // Places the field and answers the next field to place, or none.
    virtual QSAVPaginatedField* Paginate(QSAVPaginatedField* field, QSAVPaginatedScriptInterface* container) = 0;
};
