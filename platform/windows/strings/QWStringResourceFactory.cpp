// The string-resource factory and its resources over the program's string table.
#include "QWStringResourceFactory.h"

#include <utility>

// Builds one table of numbered texts and hands out resources that look their number up in it. The
// default constructor passes an empty table to the other one, which merges the application's texts
// into the core's. The finished table is const and shared, so a resource can still answer after
// its factory is gone.
QWStringResourceFactory::QWStringResourceFactory() : QWStringResourceFactory(QWStringTable{}) {}

QWStringResourceFactory::QWStringResourceFactory(const QWStringTable& applicationTexts)
{
    QWStringTable table = CoreStringTable();
    // An application text with a core number replaces the core's: an entry 65003 would be used
    // instead of "File".
    for (const auto& [id, text] : applicationTexts)
        table[id] = text;
    mTable = std::make_shared<const QWStringTable>(std::move(table));
}

QWStringResourceFactory::~QWStringResourceFactory() = default;

QSStringResourceImp* QWStringResourceFactory::NewStringResource(std::int32_t id)
{
    return new QWStringResource(id, mTable);
}

QWStringTable QWStringResourceFactory::CoreStringTable()
{
    // Some messages are split around a name: 65029, the font's name, then 65030.
    return {
        {65001, "Separator"},
        {65002, "Unused"},
        {65003, "File"},
        {65004, "Edit"},
        {65005, "Format"},
        {65006, "Customize"},
        {65007, "New Toolbar"},
        {65008, "Do you want to discard changes to \""},
        {65009, "English (United States)"},
        {65010, "Cannot save the file '"},
        {65011, "'. The selected disk is full.\nSave the file to another location."},
        {65024, "Default"},
        {65027, " is in use. Please save the file with another name."},
        {65028, "Printing"},
        {65029, "The font \""},
        {65030, "\" is used in this document, but is not available on this system. "
                "Please choose an alternate font for substitution."},
    };
}

QWStringResource::QWStringResource(std::int32_t id, std::shared_ptr<const QWStringTable> table)
    : mId(id), mTable(std::move(table))
{
}

QWStringResource::~QWStringResource() = default;

std::string QWStringResource::GetText()
{
    const auto found = mTable->find(mId);
    return found == mTable->end() ? std::string() : found->second;
}
