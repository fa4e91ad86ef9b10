// A window double for drops and rubber-band selection over a script of real body fields: hit tests are set by the test, the focused selection is the body context's.
#pragma once

#include "BodyFieldFixture.h"
#include "QSAVDragWindowInterface.h"
#include "QSAVInserter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dragtest {

using bodytest::Para;

struct DragScript : bodytest::ContextScript, QSAVDragWindowInterface {
    using bodytest::ContextScript::ContextScript;

    QSAVFocusMgr& GetEditingFocusMgr() override { return window.focusMgr; }
    QSAVDocumentContainer& GetEditingDocumentContainer() override { return *container; }
    QSAVSelectionList GetFocusedSelection() override { return context.GetSelection(); }
    void SetFocusedSelection(const QSAVSelectionList& list) override { context.SetSelection(list); }
    // Ranges of one paragraph are enough here: deleted from the last to the first.
    void DeleteRanges(const QSAVSelectionList& list, bool) override
    {
        std::vector<QSAVSelectionRange> ranges(list.begin(), list.end());
        for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
            if (QSAVField* field = container->FindFieldBySelectableId(r->selectableID))
                field->DeleteText(r->range);
        }
        log.push_back("delete");
    }
    QSAVField* FindFieldAtPoint(const QSPoint&) override { return fieldAtPoint; }
    QSAVField* FindFieldForCursor(const QSPoint&) override { return fieldAtPoint; }
    std::int32_t GetOffsetAtPoint(QSAVField&, const QSPoint&) override { return offsetAtPoint; }
    bool IsPointInSelection(const QSPoint&) override { return pointInSelection; }
    QSPoint GetScrollPosition() override { return scroll; }
    QSAVField* InsertColumnElementAtPoint(const QSPoint& point, bool focus) override
    {
        return InsertElementAtPoint(point, "V", false, focus);
    }
    // Appends a paragraph at the end of the script.
    QSAVField* InsertElementAtPoint(const QSPoint&, const std::string& element, bool startsScene, bool) override
    {
        log.push_back("insert " + element);
        QSAVField* last = container->GetFirstField();
        while (last && last->GetNextField())
            last = last->GetNextField();
        QSAVInserter inserter(*container);
        return inserter.InsertParagraph(element, last, startsScene ? 1 : 0, "");
    }
    void BeginUndoGroup(std::int32_t kind) override { log.push_back("begin " + std::to_string(kind)); }
    void EndUndoGroup() override { log.push_back("end"); }
    std::string GetCurrentFormatName() override { return format; }

    QSAVField* fieldAtPoint = nullptr;
    std::int32_t offsetAtPoint = 0;
    bool pointInSelection = false;
    QSPoint scroll;
    std::string format = kAVTwoColumnFormatName;
    std::vector<std::string> log;
};

} // namespace dragtest
