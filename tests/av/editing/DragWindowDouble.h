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
    // As the window does: ranges in one paragraph are cut out of it; over
    // several paragraphs the first keeps its text before the selection, the
    // last one's rest joins it and the paragraphs between go. The fields are
    // then all rebuilt, so nothing may hold on to one. A joining deletion of
    // part of one paragraph takes the blank beside a whole word along.
    void DeleteRanges(const QSAVSelectionList& list, bool join) override
    {
        log.push_back("delete");
        struct Cut {
            QSAVDataItemHandle item;
            std::int32_t start, end;
        };
        std::vector<Cut> cuts;
        for (const QSAVSelectionRange& r : list) {
            auto* field = dynamic_cast<QSAVTextField*>(container->FindFieldBySelectableId(r.selectableID));
            if (!field)
                continue;
            QSGenericRange<int> taken(field->ToItemOffset(r.range.start), field->ToItemOffset(r.range.end));
            if (list.GetRangeCount() == 1)
                taken = field->ParagraphDeletionRange(taken, join);
            cuts.push_back({field->GetHandle(), taken.start, taken.end});
        }
        if (cuts.empty())
            return;
        window.focusMgr.DiscardFocus();
        for (Cut& c : cuts)
            c.item.ClearRange();
        if (cuts.front().item.IsSameItem(cuts.back().item)) {
            for (auto c = cuts.rbegin(); c != cuts.rend(); ++c) {
                std::string text = c->item.GetText();
                c->item.SetText(text.erase(static_cast<std::size_t>(c->start), static_cast<std::size_t>(c->end - c->start)));
            }
        } else {
            const std::string rest = cuts.back().item.GetText().substr(static_cast<std::size_t>(cuts.back().end));
            cuts.front().item.SetText(cuts.front().item.GetText().substr(0, static_cast<std::size_t>(cuts.front().start)) + rest);
            for (std::size_t k = 1; k < cuts.size(); ++k)
                cuts[k].item.DeleteItem();
        }
        context.SetSelection(QSAVSelectionList());
        container->RebuildFields();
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
