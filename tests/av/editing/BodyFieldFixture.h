// A script laid out in a built-in format by a container whose body fields are the real single text fields, under a window double with a body selection context.
#pragma once

#include "LayoutFixture.h"
#include "QSAVConstants.h"
#include "QSAVContainerWindowInterface.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVEditTarget.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVHeaderFooterSelectionContext.h"
#include "QSEvent.h"
#include "QSKey.h"
#include "QSAVSelectionContext.h"
#include "QSAVSingleTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSRangeSpec.h"

#include <memory>
#include <string>
#include <vector>

namespace bodytest {

using paginationtest::Para;
using paginationtest::X;

// One range in one field: what the window's body context keeps until the
// multi-field selection takes over.
class OneRangeContext : public QSAVSelectionContext {
public:
    void SelectRangeInField(QSAVField* field, const QSRangeSpec& range) override
    {
        selected = field;
        if (field)
            field->SetSelectedRange(field->ResolveRange(range));
    }
    void ApplySelection() override {}
    void ClearHighlight() override {}
    bool HasSeveralRanges() const override { return false; }
    bool ContainsField(const QSAVField& field) const override { return selected == &field; }
    void RemoveField(const QSAVField& field) override
    {
        if (selected == &field)
            selected = nullptr;
    }
    QSAVField* GetLastSelectedField() const override { return selected; }

    QSAVField* selected = nullptr;
};

// Stands in for the text focus of a one-line text: Backspace deletes the
// character before the caret; Left and Right move the caret inside the text
// (never into a prefix or suffix); Up and Down leave it.
class TypingFocus : public QSAVFocusable {
public:
    TypingFocus(QSAVFocusMgr* owner, QSAVField* field) : QSAVFocusable(owner, field) {}
    void GainFocus(bool) override {}
    void LoseFocus() override {}
    bool ContainsPoint(const QSMouseEvent&) override { return false; }
    void ClickAtOffset(QSMouseEvent&, std::int32_t) override {}
    void Idle() override {}
    void HandleKeyEvent(QSAVEditTarget& target, QSKeyEvent& event) override
    {
        QSAVField* field = GetField();
        const QSGenericRange<int> selected = field->ResolveRange(QSSelectionRangeSpec());
        const QSGenericRange<int> text = field->GetRangeOf(kAVRangeWholeText);
        std::int32_t caret = selected.end;
        switch (event.GetKey().GetCode()) {
        case 0x20005:
            field->DeleteText({selected.start - 1, selected.start});
            caret = selected.start - 1;
            break;
        case 0x20002:
            caret = selected.start < selected.end ? selected.start : std::max(text.start, selected.start - 1);
            break;
        case 0x20003:
            caret = selected.start < selected.end ? selected.end : std::min(text.end, selected.end + 1);
            break;
        default:
            break;
        }
        // What the key left is the selection, as the text focus stores it.
        if (auto* context = dynamic_cast<QSAVTextFieldSelectionContext*>(field->GetSelectionContext()))
            context->SelectFromText(*field, caret, caret,
                                    event.GetKey().GetCode() == 0x20005 ? QSAVPlaceCause::Caret : QSAVPlaceCause::OnPiece);
        target.SetField(field);
        target.SetRange({caret, caret});
    }
};

class WindowDouble : public QSAVContainerWindowInterface, public QSAVEditingWindowInterface {
public:
    QSAVFocusMgr* GetFocusMgr() override { return &focusMgr; }
    QSRect GetWindowFrame() const override { return QSRect(0, 0, 800, 600); }
    QSRect GetVisibleContentRect() const override { return QSRect(0, 0, 800, 600); }
    void UpdateScrollBars() override {}
    void RegisterSpecColleagues() override {}
    QSAVEditingWindowInterface* GetEditingWindow() override { return this; }
    QSAVSelectionContext* GetBodySelectionContext() override { return context; }
    void OnSceneStartChanged(QSAVField&) override { ++sceneChanges; }
    QSAVFocusMgr& GetEditingFocusMgr() override { return focusMgr; }
    QSAVDocumentContainer& GetEditingDocumentContainer() override { return *container; }
    QSAVSelectionContext* GetDetailedHeaderSelectionContext() override { return nullptr; }
    QSAVTextFieldSelectionContext& GetHeaderFooterSelectionContext() override
    {
        if (!headerFooter)
            headerFooter = std::make_unique<QSAVHeaderFooterSelectionContext>(*container);
        return *headerFooter;
    }
    void ActivateSelectionContext(QSAVSelectionContext& activated) override { this->activated = &activated; }
    void Beep() override { ++beeps; }
    bool GetNavKeysMimicWord() override { return mimicWord; }
    void ScrollVertically(std::int32_t kind) override { scrolls.push_back(kind); }

    QSAVFocusMgr focusMgr;
    OneRangeContext body;
    // The body context the fields see; a test may put a real one here.
    QSAVSelectionContext* context = &body;
    int sceneChanges = 0;
    int beeps = 0;
    bool mimicWord = true;
    std::vector<std::int32_t> scrolls;
    QSAVSelectionContext* activated = nullptr;
    QSAVDocumentContainer* container = nullptr;
    std::unique_ptr<QSAVHeaderFooterSelectionContext> headerFooter;
};

class BodyContainer : public QSAVDocumentContainer {
public:
    using QSAVDocumentContainer::QSAVDocumentContainer;
    using QSAVDocumentContainer::MakeHeaderFooterField;
};

// Characters 6 points wide, lines 15 high.
struct BodyScript {
    explicit BodyScript(const std::vector<Para>& script, const std::string& format = kAVTwoColumnFormatName)
    {
        for (const Para& p : script)
            Data().AppendItem(QSAVDataItem(p.element, p.text, p.sceneStart));
        container = std::make_unique<BodyContainer>(&fixture.document, &window, &measurer);
        window.container = container.get();
        container->SetFormatName(format);
        container->RebuildFields();
    }
    ~BodyScript()
    {
        if (textStaysOnPages)
            paginationtest::ExpectWholeParagraphs(*container);
        window.focusMgr.DiscardFocus();
        container.reset();
    }

    QSAVDataMgr& Data() { return fixture.document.GetDataMgr(); }
    // The field the focus object wraps, or none.
    QSAVField* Focused() const
    {
        const QSAVFocusable* focus = window.focusMgr.GetFocusObject();
        return focus ? focus->GetField() : nullptr;
    }
    QSAVSingleTextField* Field(std::size_t n) const
    {
        QSAVField* field = container->GetFirstField();
        while (field && n-- > 0)
            field = field->GetNextField();
        return dynamic_cast<QSAVSingleTextField*>(field);
    }
    // The stored texts of the body paragraphs, in order.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (QSAVField* field = container->GetFirstField(); field; field = field->GetNextParagraphField())
            texts.push_back(field->GetElementId() + ":" + field->GetText());
        return texts;
    }

    modeltest::DocumentFixture fixture;
    paginationtest::FixedMeasurer measurer{6, 15};
    WindowDouble window;
    std::unique_ptr<BodyContainer> container;
    // However the test paginated, every paragraph shows whole at its end;
    // cleared by a test that edits a piece and does not paginate again.
    bool textStaysOnPages = true;
};

// The first field that shows a piece of its paragraph, or none.
inline QSAVSingleTextField* FirstPartial(const BodyScript& s)
{
    for (std::size_t n = 0; QSAVSingleTextField* field = s.Field(n); ++n) {
        if (field->IsPartial())
            return field;
    }
    return nullptr;
}

// The same script whose fields select through a real text-field selection context.
struct ContextScript : BodyScript {
    explicit ContextScript(const std::vector<Para>& script) : BodyScript(script), context(*container)
    {
        window.context = &context;
    }
    ~ContextScript() { window.context = &window.body; }

    void Focus(QSAVField* field)
    {
        window.focusMgr.SetFocusObject(std::make_unique<TypingFocus>(&window.focusMgr, field), false);
    }

    QSAVTextFieldSelectionContext context;
};

} // namespace bodytest
