// Find and replace over the text fields of one selection context of an editing window.
#pragma once

#include "QSGenericRange.h"

#include <cstdint>
#include <string>
#include <vector>

class QSAVField;
class QSAVFindReplaceSite;
class QSAVSearchableText;

// How a text is searched. Forward false searches backward.
struct QSAVFindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool forward = true;
};

// The offset in the text of the first occurrence from the position on
// (forward), or of the last one lying wholly before it (backward); -1 when
// there is none. Without match case, case is compared by the Windows-1252
// tables; with whole word an occurrence counts only when a word starts at its
// first character and a word ends at its end, so a phrase of several words is
// found in both directions.
std::int32_t FindInTextField(const std::string& text, std::int32_t position, const std::string& find,
                             const QSAVFindOptions& options);

// The search keeps no state: where it stands is the context's selection.
// Each operation is one call of the Find and Replace dialog or the spelling
// session; none raises its own errors, and those of the fields pass through.
class QSAVFindReplace {
public:
    explicit QSAVFindReplace(QSAVFindReplaceSite& site) : mSite(site) {}

    // Selects the next occurrence from the selection on, paragraph after
    // paragraph, round the chain once and then the start paragraph's text
    // before its selection (backward: after it); true when one was selected.
    // A paragraph broken over pages is one text: an occurrence on two pages
    // is selected over both pieces.
    bool FindNextOccurrence(const std::string& find, const QSAVFindOptions& options, bool showMessage);
    // Replaces the selection of the first selected body paragraph when it is the
    // find text, selects the replacement (or, with find next, the next
    // occurrence); true when it replaced. A selection that is not the find
    // text only moves on to the next occurrence, when find next asks.
    bool ReplaceOccurrence(const std::string& replacement, const std::string& find, const QSAVFindOptions& options,
                           bool findNext, bool showMessage);
    // Replaces, in one undo step, every occurrence in the chain of the
    // selected field, searching forward from its first field; answers the
    // count. It replaces at most the occurrences counted before it starts and
    // never searches a replacement it made, so a replacement that holds the
    // find text cannot make it run on. The caret goes back where it was.
    std::int32_t ReplaceAllOccurrences(const std::string& replacement, const std::string& find,
                                       const QSAVFindOptions& options, bool showMessage);

private:
    // A text field of a paragraph as a search reads it: where its text begins in the paragraph's.
    struct Piece {
        QSAVField* field;
        QSAVSearchableText* searchable;
        std::int32_t start;
        std::int32_t length;
    };
    // The texts of a paragraph's pieces one after another. Valid until the
    // next step that may repaginate: the later pieces may be made anew then.
    struct Paragraph {
        std::vector<Piece> pieces;
        std::string text;
    };
    static Paragraph ParagraphOf(QSAVField& field);
    // The first piece of the paragraph after (before) the one that starts at first, round the chain.
    static QSAVField* NextParagraph(QSAVField& first, bool forward);
    // Selects the first match in the paragraph from the offset in its text (-1: its whole text).
    bool FindIn(QSAVField& first, std::int32_t from, const std::string& find, const QSAVFindOptions& options);
    // The occurrences from the start of every paragraph of the chain onwards, each counted once.
    std::int32_t CountOccurrences(QSAVField* first, const std::string& find, const QSAVFindOptions& options);
    // Replaces the occurrences of one paragraph, at most the limit; answers how many it replaced.
    std::int32_t ReplaceInParagraph(QSAVField& first, const std::string& replacement, const std::string& find,
                                    const QSAVFindOptions& options, std::int32_t limit, bool& heightChanged);
    // Replaces a range of the paragraph's text; true when the text's height changed. Nothing is
    // laid out: the pieces stay as they are, their ranges joined.
    static bool ReplaceRange(const Paragraph& paragraph, const QSGenericRange<int>& range,
                             const std::string& replacement);
    // A paragraph broken over pages laid out again after its text changed, from its first piece.
    static void LayOutBrokenParagraph(QSAVField& first);
    // Inside the replacing undo group, so the change it reports is the one the step holds.
    void NoteReplaced(QSAVField& field, bool heightChanged);

    QSAVFindReplaceSite& mSite;
};

// "No instances of "<find>" were found."
std::string GetNotFoundMessage(const std::string& find);
// "<count> instance(s) of "<find>" was/were replaced with "<replacement>"."; the not-found message for 0.
std::string GetReplacedMessage(std::int32_t count, const std::string& find, const std::string& replacement);
