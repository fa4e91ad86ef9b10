// The document's element definitions, in the order they were added.
#include "QSAVElementList.h"

#include "QSIStream.h"
#include "QSOStream.h"
#include "QSStreamObjectVector.h"

#include <algorithm>

// Definitions sit in a plain vector that is searched from the front by identifier and stored as
// one vector object. Nothing enforces unique identifiers: when one is listed twice, finding and
// replacing both act on the earlier entry.
QSAVElementList::QSAVElementList() = default;

QSAVElementList::~QSAVElementList() = default;

void QSAVElementList::ReadFromStream(QSIStream& stream)
{
    QSStreamObjectVector<QSAVElement> stored(mElements);
    stream.ReadObject(stored);
}

void QSAVElementList::WriteToStream(QSOStream& stream) const
{
    stream.WriteObject(QSStreamObjectVector<QSAVElement>(mElements));
}

QSAVElement QSAVElementList::FindElement(const std::string& elementID) const
{
    const auto found = std::find_if(mElements.begin(), mElements.end(),
                                    [&](const QSAVElement& e) { return e.GetElementID() == elementID; });
    // The caller gets a copy, so changes to it reach the list only through SetElement; IsDefined
    // tells a missing identifier from a found one.
    return found == mElements.end() ? QSAVElement() : *found;
}

void QSAVElementList::AddElement(const QSAVElement& element) { mElements.push_back(element); }

void QSAVElementList::SetElement(const QSAVElement& element)
{
    const auto found = std::find_if(mElements.begin(), mElements.end(), [&](const QSAVElement& e) {
        return e.GetElementID() == element.GetElementID();
    });
    // Replacing in place keeps the definition's position, and with it the stored order.
    if (found == mElements.end())
        mElements.push_back(element);
    else
        *found = element;
}
