// Toolbar buttons: their stored form and their records in the toolbar control.
#include "QWToolbarButton.h"

#include "QSIStream.h"
#include "QSOStream.h"

// Converts a toolbar button between its object form, the toolbar control's record and the stored
// stream. Both conversions lose something: a record carries no category and the stream carries no
// item data, so a button read back has defaults or its earlier values there.
QWToolbarButton::QWToolbarButton(const std::string& category, std::int32_t commandId, std::int32_t imageIndex,
                                 Kind kind)
    : category(category), imageIndex(imageIndex), commandId(commandId), kind(kind)
{
}

QWToolbarButton QWToolbarButton::Separator() { return QWToolbarButton({}, 0, -1, kSeparator); }

mfc::TBButton QWToolbarButton::ToRecord() const
{
    mfc::TBButton record;
    record.bitmap = imageIndex;
    record.command = commandId;
    record.state = state;
    // A combo box goes out with the separator style, so FromRecord gives it back as kSeparator;
    // the caller must tell the two apart by other means.
    record.style = kind == kComboBox || kind == kSeparator ? mfc::TBSTYLE_SEP
                   : kind == kDropDown                       ? mfc::TBSTYLE_DROPDOWN
                                                             : mfc::TBSTYLE_BUTTON;
    record.data = itemData;
    record.string = textIndex;
    return record;
}

QWToolbarButton QWToolbarButton::FromRecord(const mfc::TBButton& record)
{
    QWToolbarButton button;
    button.imageIndex = record.bitmap;
    button.commandId = record.command;
    button.state = record.state;
    // The separator test comes first, so a record that passes it is a separator whatever other
    // style bits it has.
    button.kind = mfc::IsSeparator(record)                   ? kSeparator
                  : (record.style & mfc::TBSTYLE_DROPDOWN) ? kDropDown
                                                             : kButton;
    button.itemData = record.data;
    button.textIndex = static_cast<std::int32_t>(record.string);
    return button;
}

void QWToolbarButton::ReadFromStream(QSIStream& stream)
{
    std::int32_t storedState = 0;
    stream.ReadString(category);
    stream.ReadInt32(imageIndex);
    stream.ReadInt32(commandId);
    stream.ReadInt32(kind);
    // The state is read into a local just to move the stream on; without this read the text index
    // would take the state's value.
    stream.ReadInt32(storedState);
    stream.ReadInt32(textIndex);
}

void QWToolbarButton::WriteToStream(QSOStream& stream) const
{
    stream.WriteString(category);
    stream.WriteInt32(imageIndex);
    stream.WriteInt32(commandId);
    stream.WriteInt32(kind);
    stream.WriteInt32(static_cast<std::int32_t>(state));
    stream.WriteInt32(textIndex);
}
