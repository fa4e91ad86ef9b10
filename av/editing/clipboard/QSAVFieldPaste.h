// How a drop of paragraphs goes into a field: as text at the caret, or as whole paragraphs placed by the shot they land in.
#pragma once

#include "QSAVPasteOutcome.h"

#include <memory>
#include <string>

class QSAVField;
class QSAVScrapText;

// One strategy serves one drop: it picks and prepares the field that
// receives the scrap, and hands the scrap to that field's paste.
class QSAVFieldPaste {
public:
    QSAVFieldPaste(QSAVField* target, QSAVScrapText* scrap) : mTarget(target), mScrap(scrap) {}
    QSAVFieldPaste(const QSAVFieldPaste&) = delete;
    QSAVFieldPaste& operator=(const QSAVFieldPaste&) = delete;
    virtual ~QSAVFieldPaste() = default;

    // The field that receives the scrap.
    virtual QSAVField* PrepareTarget() = 0;
    // The paste mode the strategy stands for.
    virtual bool IsWholeField() const = 0;
    // Prepares the target and pastes the scrap there, selecting what was
    // pasted; answers how much went in (nothing without a field to paste into).
    QSAVPasteOutcome Paste(QSAVScrapText& scrap);

protected:
    QSAVField* GetTarget() const { return mTarget; }
    QSAVScrapText* GetScrap() const { return mScrap; }

private:
    QSAVField* mTarget;     // not owned
    QSAVScrapText* mScrap;  // not owned
};

// Into the target's text at its caret.
class QSAVTextPaste : public QSAVFieldPaste {
public:
    using QSAVFieldPaste::QSAVFieldPaste;
    QSAVField* PrepareTarget() override { return GetTarget(); }
    bool IsWholeField() const override { return false; }
};

// As whole paragraphs: a caret inside the target's text splits it first.
class QSAVWholeFieldPaste : public QSAVFieldPaste {
public:
    using QSAVFieldPaste::QSAVFieldPaste;
    QSAVField* PrepareTarget() override;
    bool IsWholeField() const override { return true; }
    // Called with the paragraph split off the target.
    virtual void AfterSplit(QSAVField* field) = 0;
};

class QSAVGenericWholeFieldPaste : public QSAVWholeFieldPaste {
public:
    using QSAVWholeFieldPaste::QSAVWholeFieldPaste;
    void AfterSplit(QSAVField*) override {}
};

// Audio paragraphs dropped on a Video paragraph: at the start or end of its
// text they join the end of the shot's audio instead of splitting it.
class QSAVNonVideoToVideoPaste : public QSAVWholeFieldPaste {
public:
    using QSAVWholeFieldPaste::QSAVWholeFieldPaste;
    QSAVField* PrepareTarget() override;
    // The caret goes to the end of the split-off paragraph.
    void AfterSplit(QSAVField* field) override;
};

// Two or more items; or one item of a body element other than the target's.
bool ScrapNeedsWholeParagraphs(const QSAVScrapText& scrap, const std::string& targetElement);
// The strategy for a drop on the target; the scrap's paste mode becomes the strategy's.
std::unique_ptr<QSAVFieldPaste> CreateFieldPaste(QSAVField* target, QSAVScrapText& scrap);
