// The thesaurus word history of the run.
#include "QSAVThesaurusWordHistory.h"

namespace {

// One set serves the whole program: it is built on the first call, and the others here reach it
// through the same reference.
std::set<std::string>& Words()
{
    static std::set<std::string> words;
    return words;
}

} // namespace

bool QSAVThesaurusWordHistory::Contains(const std::string& word) { return Words().count(word) != 0; }

void QSAVThesaurusWordHistory::Add(const std::string& word) { Words().insert(word); }

const std::set<std::string>& QSAVThesaurusWordHistory::GetWords() { return Words(); }

void QSAVThesaurusWordHistory::Clear() { Words().clear(); }
