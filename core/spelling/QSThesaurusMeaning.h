// One meaning of a thesaurus look-up: its texts and its five word lists.
#pragma once

#include <set>
#include <string>

struct QSThesaurusMeaning {
    std::string heading;
    std::string qualifier;
    std::string definition;
    std::set<std::string> synonyms;
    std::set<std::string> compareTo;
    std::set<std::string> related;
    std::set<std::string> contrasting;
    std::set<std::string> antonyms;
};
