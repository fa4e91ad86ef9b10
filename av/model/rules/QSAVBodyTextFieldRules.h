// Rules of the script's own elements (video, character, parenthetical, dialogue): column, priority, decoration, hiding.
#pragma once

#include "QSAVHidableInterface.h"
#include "QSAVPrefixSuffixStringInterface.h"
#include "QSAVTextFieldRules.h"

#include <string>

inline constexpr const char kAVBodyRulesTypeName[] = "QSAVBodyTextFieldRules";
// Earlier releases stored body rules under this name; they are read as body
// rules and written back under it.
inline constexpr const char kAVOldBodyRulesTypeName[] = "QSAVTextFieldRules";

class QSAVBodyTextFieldRules : public QSAVTextFieldRules,
                               public QSAVPrefixSuffixStringInterface,
                               public QSAVHidableInterface {
public:
    // Column 0, shown, the lowest priority; made so only to be read into.
    QSAVBodyTextFieldRules();
    QSAVBodyTextFieldRules(const QSFontSpec& fontSpec, const QSAVParagraphSpec& paragraphSpec,
                           const std::string& prefix, const std::string& suffix, const std::string& elementMapping,
                           std::int32_t containerID, std::int32_t fieldID, std::int32_t parentFieldID,
                           bool keepWithChildren, std::int32_t elementPriority);
    ~QSAVBodyTextFieldRules() override;

    // "ContainerID" first, then the text rules' values, then "Prefix",
    // "Suffix", "IsHidden", "ElementPriority".
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    std::int32_t GetContainerID() const override { return mContainerID; }
    void SetContainerID(std::int32_t containerID) { mContainerID = containerID; }
    QSAVField* CreateField(const QSAVDataItemHandle& handle, QSAVField* previous,
                           QSAVFieldMakerInterface& maker) override;
    void SetElementPriority(std::int32_t priority) override { mElementPriority = priority; }
    std::int32_t GetElementPriority() const override { return mElementPriority; }
    // A hidden element is mapped by no rules and not shown.
    bool MapsElement(const std::string& elementID) const override;
    bool IsShown() const override { return !mIsHidden; }
    bool IsHeaderFooterRules() const override { return false; }

    bool CanEditAlignment() const override { return true; }
    bool CanEditLineSpacing() const override { return true; }
    bool CanEditSpaceBefore() const override { return true; }
    bool CanEditSpaceAfter() const override { return true; }
    bool CanEditLeftIndent() const override { return true; }
    bool CanEditRightIndent() const override { return true; }

    std::string GetPrefix() const override { return mPrefix; }
    void SetPrefix(const std::string& prefix) override { mPrefix = prefix; }
    std::string GetSuffix() const override { return mSuffix; }
    void SetSuffix(const std::string& suffix) override { mSuffix = suffix; }

    bool IsHidden() const override { return mIsHidden; }
    void SetHidden(bool hidden) override { mIsHidden = hidden; }

private:
    std::string mPrefix;
    std::string mSuffix;
    bool mIsHidden = false;
    std::int32_t mContainerID = 0;
    std::int32_t mElementPriority = kAVLowestElementPriority;
};
