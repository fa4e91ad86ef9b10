// Helpers shared by the model tests: a started model (XML library, creators, application and font table doubles),
// fixed text metrics, and a recorder of the data list's change notices.
#pragma once

#include "AppDouble.h"
#include "QSAVDataItemHandle.h"
#include "QSAVFontDefaults.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVPageAreaMakerInterface.h"
#include "QSAVModelCreators.h"
#include "QSAVTextMetricsProvider.h"
#include "QSAVUndoMessage.h"
#include "QSDynamicStreamObject.h"
#include "QSFontMappingMgr.h"
#include "QSNotificationCenter.h"
#include "QSTypedMediator.h"
#include "TextTestSupport.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace modeltest {

using namespace texttest;

// Arial, Courier New and Times New Roman are installed; "Courier" maps to
// Courier New and any other missing font to Arial.
class FixedFontMappingMgr : public QSFontMappingMgr {
protected:
    bool IsFontInstalled(const std::string& name) const override
    {
        return name == "Arial" || name == "Courier New" || name == "Times New Roman";
    }
};

// The values of an object stored by class name, as a plain stored object
// (without the "Type" its dynamic form adds).
class DynamicValues : public QSStreamObject {
public:
    explicit DynamicValues(const QSDynamicStreamObject& object) : mObject(const_cast<QSDynamicStreamObject*>(&object)) {}
    void ReadFromStream(QSIStream& stream) override { mObject->ReadFromStream(stream); }
    void WriteToStream(QSOStream& stream) const override { mObject->WriteToStream(stream); }

private:
    QSDynamicStreamObject* mObject;
};

inline std::string WriteBinary(const QSDynamicStreamObject& object) { return texttest::WriteBinary(DynamicValues(object)); }

inline void ReadBinary(const std::string& bytes, QSDynamicStreamObject& object)
{
    DynamicValues values(object);
    texttest::ReadBinary(bytes, values);
}

inline std::string WriteXml(const std::string& name, const QSDynamicStreamObject& object)
{
    return texttest::WriteXml(name, DynamicValues(object));
}

inline bool ReadXml(const std::string& document, const std::string& name, QSDynamicStreamObject& object)
{
    DynamicValues values(object);
    return texttest::ReadXml(document, name, values);
}

// What a started program has before it reads a document.
inline void StartModel()
{
    StartXml();
    RegisterAVModelCreators();
    testsupport::StartSharedAppDouble();
    // The singleton base deletes the instance at exit.
    static QSFontMappingMgr* fonts = QSFontMappingMgr::GetInstance() ? nullptr : new FixedFontMappingMgr;
    (void)fonts;
}

// Lines 15 points high; a text is 10 points a character wide unless told otherwise.
class FixedMetrics : public QSAVTextMetricsProvider {
public:
    explicit FixedMetrics(std::int32_t lineHeight = 15, std::int32_t charWidth = 10)
        : mLineHeight(lineHeight), mCharWidth(charWidth)
    {
    }
    std::int32_t GetLineHeight() override
    {
        ++lineHeightCalls;
        return mLineHeight;
    }
    std::int32_t GetTextWidth(const std::string& text, const QSFontSpec&) override
    {
        return mCharWidth * static_cast<std::int32_t>(text.size());
    }
    int lineHeightCalls = 0;

private:
    std::int32_t mLineHeight;
    std::int32_t mCharWidth;
};

// Counts the colleagues that tell it about a change.
class CountingMediator : public QSTypedMediator {
public:
    void ColleagueChanged(QSTypedColleague*) override { ++changes; }
    int changes = 0;
};

// Records the areas a page is given, in order.
class RecordingPage : public QSAVPageAreaMakerInterface {
public:
    void MakePageBody() override { areas.push_back("page body"); }
    void MakeMultiColumnBody(QSAVMultiColumnContainerSpec&) override { areas.push_back("body"); }
    void MakeHeaderFooterField(QSAVHeaderFooterContainerSpec& spec, std::int32_t fieldID) override
    {
        areas.push_back(spec.GetID() + " field " + std::to_string(fieldID));
    }
    void MakeDetailedHeader(QSAVComplexAVHeaderContainerSpec&) override { areas.push_back("detailed header"); }
    std::vector<std::string> areas;
};

// One recorded "av undo message": its code, the sender, and what the handle
// showed of the item while the notice was delivered.
struct Notice {
    std::int32_t code;
    QSSubject* sender;
    std::int32_t uniqueID;
    std::string type;
    std::string text;
};

// Subscribes to the change notices of every sender while it lives.
class NoticeRecorder : public QSObserver {
public:
    NoticeRecorder() { QSNotificationCenter::GetCenter().AddObserver(this, kAVUndoMessageName, nullptr); }
    ~NoticeRecorder() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }

    void Notify(QSNotification& notification) override
    {
        auto* message = static_cast<QSAVUndoMessage*>(notification.message);
        QSAVDataItemHandle& handle = message->GetHandle();
        notices.push_back({message->GetChangeCode(), notification.sender, handle.GetUniqueID(), handle.GetType(),
                           handle.GetText()});
        if (onNotice)
            onNotice(handle);
    }

    std::vector<std::int32_t> Codes() const
    {
        std::vector<std::int32_t> codes;
        for (const Notice& n : notices)
            codes.push_back(n.code);
        return codes;
    }

    std::vector<Notice> notices;
    std::function<void(QSAVDataItemHandle&)> onNotice;
};

} // namespace modeltest
