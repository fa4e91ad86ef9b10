// The element vocabulary of a script (identifiers, display names, numeric codes) and one element definition.
#pragma once

#include "QSStreamObject.h"

#include <cstdint>
#include <string>

// Look-ups compare whole strings exactly (case-sensitive).
// The display name, or "" for an identifier outside the vocabulary.
std::string GetElementDisplayName(const std::string& elementID);
// The identifier, or "" for a display name outside the vocabulary.
std::string GetElementIDForDisplayName(const std::string& displayName);
// The code of the interchange and import formats: V 1, C 3, P 4, D 5, anything else 0.
std::int32_t GetElementCode(const std::string& elementID);
// 3 "C", 4 "P", 5 "D"; every other code "V".
std::string GetElementForCode(std::int32_t code);

class QSAVElement : public QSStreamObject {
public:
    // Empty identifier, not defined, not separating scenes.
    QSAVElement();
    QSAVElement(const std::string& elementID, bool separatesScene);
    QSAVElement(const QSAVElement&) = default;
    QSAVElement& operator=(const QSAVElement&) = default;
    ~QSAVElement() override;

    // "Element", "SeparatesScene". Reading marks the definition defined,
    // whether or not the values were there.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;
    // Identifier, defined flag and SeparatesScene.
    virtual bool Equals(const QSAVElement& other) const;

    std::string GetElementID() const { return mElementID; }
    void SetElementID(const std::string& elementID) { mElementID = elementID; }
    bool IsDefined() const { return mDefined; }
    bool SeparatesScene() const { return mSeparatesScene; }
    void SetSeparatesScene(bool separates) { mSeparatesScene = separates; }
    // The display name of the identifier, or the identifier itself outside the vocabulary.
    std::string GetDisplayName() const;
    // Carried and copied; never stored.
    std::int32_t GetLeadingWord() const { return mLeadingWord; }
    void SetLeadingWord(std::int32_t word) { mLeadingWord = word; }

private:
    std::int32_t mLeadingWord = -1;
    std::string mElementID;
    bool mDefined = false;
    bool mSeparatesScene = false;
};
