// Character attributes with a validity flag each: the common attributes of a mixed selection or a partial change.
#pragma once

#include "QSFontSpec.h"
#include "QSStoredFields.h"

#include <cstdint>
#include <string>

class QSFontDesc : public QSFontSpec {
public:
    // The application's default font name ("" without an application), 12
    // points, no style, black on white, nothing valid. The colours are fixed
    // rather than the desktop's: a description ends up in stored documents.
    QSFontDesc();
    QSFontDesc(const QSFontDesc&) = default;
    QSFontDesc& operator=(const QSFontDesc&) = default;
    ~QSFontDesc() override;

    // A copy of the font spec with everything valid.
    static QSFontDesc FromFontSpec(const QSFontSpec& spec);
    static QSFontDesc MakeWithName(const std::string& name);
    // The application's default font; none without an application.
    static std::string DefaultFontName();
    static QSFontDesc MakeWithSize(std::int32_t size);
    // Replaces the whole style: bits outside the argument are turned off.
    static QSFontDesc MakeWithAllStyles(std::uint32_t bits);
    // Turns the given bits on and leaves the others alone.
    static QSFontDesc MakeWithStylesOn(std::uint32_t bits);
    // Turns the given bits off and leaves the others alone.
    static QSFontDesc MakeWithStylesOff(std::uint32_t bits);
    static QSFontDesc MakeWithTextColor(const QSColor& color);
    static QSFontDesc MakeWithAdornmentStyle(std::int32_t value);

    // The font spec part's values, then "FontValid", "SizeValid", "ValidStyles",
    // "TextColorValid", "BackgroundColorValid", "CustomStyleValid",
    // "AdornmentStyleValid".
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // Each stores the value and makes it valid.
    void SetName(const std::string& name) override;
    void SetSize(std::int32_t size) override;
    // bits also becomes the whole valid mask: its 0 bits become not meaningful rather than off.
    void SetStyle(std::uint32_t bits) override;
    void SetTextColor(const QSColor& color) override;
    void SetBackgroundColor(const QSColor& color) override;
    void SetCustomStyle(std::int32_t value) override;
    void SetAdornmentStyle(std::int32_t value) override;

    // The flag setters change only the flag.
    bool IsFontValid() const { return mFontValid; }
    void SetFontValid(bool valid) { mFontValid = valid; }
    bool IsSizeValid() const { return mSizeValid; }
    void SetSizeValid(bool valid) { mSizeValid = valid; }
    std::uint32_t GetValidStyles() const { return mValidStyles; }
    void SetValidStyles(std::uint32_t mask) { mValidStyles = mask; }
    bool IsTextColorValid() const { return mTextColorValid; }
    void SetTextColorValid(bool valid) { mTextColorValid = valid; }
    bool IsBackgroundColorValid() const { return mBackgroundColorValid; }
    void SetBackgroundColorValid(bool valid) { mBackgroundColorValid = valid; }
    bool IsCustomStyleValid() const { return mCustomStyleValid; }
    void SetCustomStyleValid(bool valid) { mCustomStyleValid = valid; }
    bool IsAdornmentStyleValid() const { return mAdornmentStyleValid; }
    void SetAdornmentStyleValid(bool valid) { mAdornmentStyleValid = valid; }

    // Attribute by attribute, flags first; values count only where valid,
    // except that a non-zero style mask compares the whole style set.
    bool IsEqual(const QSFontDesc& other) const;
    bool IsDifferent(const QSFontDesc& other) const { return !IsEqual(other); }

    // What applying the description to text means: every valid attribute
    // replaces the target's, style bits inside the mask take this value.
    // Only the target's values change, never validity flags it may have.
    void ApplyTo(QSFontSpec& target) const;

private:
    // The stored values in their stored order: the one list reading and writing follow.
    static const QSStoredFields<QSFontDesc>& StoredFields();

    bool mFontValid = false;
    bool mSizeValid = false;
    std::uint32_t mValidStyles = 0;
    bool mTextColorValid = false;
    bool mBackgroundColorValid = false;
    bool mCustomStyleValid = false;
    bool mAdornmentStyleValid = false;
};
