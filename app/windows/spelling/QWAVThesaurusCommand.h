// The Thesaurus command: look up the word at the caret and replace it with the word chosen.
#pragma once

#include <functional>
#include <string>

// What the command needs of the editing window. The window replaces the word
// as one undo step.
class QWAVCaretWordTarget {
public:
    virtual ~QWAVCaretWordTarget() = default;
    // Selects the word at the caret and answers it (empty when there is none).
    virtual std::string GetWordAtCaret() = 0;
    virtual void ReplaceWordAtCaret(const std::string& text) = 0;
};

struct QWAVThesaurusChoice {
    bool replace = false;
    std::string word;
};

// Runs the dialog for a word; the modal Thesaurus dialog unless a test sets another.
using QWAVThesaurusRunner = std::function<QWAVThesaurusChoice(const std::string& word)>;
QWAVThesaurusChoice RunThesaurusDialog(const std::string& word);

// Without any installed language the writer is told the thesaurus is not
// available. A Replace with a chosen word replaces the word taken from the caret,
// when there was one.
void RunThesaurusCommand(QWAVCaretWordTarget& target, const QWAVThesaurusRunner& run = RunThesaurusDialog);
