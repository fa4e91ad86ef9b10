// The decoration a body element shows before and after its text, as the Elements dialog edits it.
#pragma once

#include <string>

class QSAVPrefixSuffixStringInterface {
public:
    virtual ~QSAVPrefixSuffixStringInterface() = default;
    virtual std::string GetPrefix() const = 0;
    virtual void SetPrefix(const std::string& prefix) = 0;
    virtual std::string GetSuffix() const = 0;
    virtual void SetSuffix(const std::string& suffix) = 0;
};
