// Helpers of the document and opener tests: a platform document with recording editing windows, saved documents and their element trees.
#pragma once

#include "ModelTestSupport.h"
#include "QSAVDocument.h"
#include "QSAVPlatformDocument.h"
#include "QSAVWindowInterface.h"
#include "QSPlatformDocument.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <memory>
#include <string>
#include <vector>

namespace modeltest {

// A window that logs every call the document makes, as "<name> <call>".
class RecordingWindow : public QSAVWindowInterface {
public:
    RecordingWindow(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}

    void OnSceneStartChanged(const QSAVDataItemHandle& item) override { Log("scene", item); }
    void RemoveItemFields(const QSAVDataItemHandle& item) override { Log("remove", item); }
    void CreateItemFields(const QSAVDataItemHandle& item) override { Log("create", item); }
    void RestoreSelection(const QSAVSelectionList&) override { mLog.push_back(mName + " selection"); }
    void DiscardFocus() override { mLog.push_back(mName + " discard focus"); }
    void UpdateDetailedHeaderLabels() override { mLog.push_back(mName + " labels"); }
    QSAVDocumentContainer* GetDocumentContainer() override
    {
        return reinterpret_cast<QSAVDocumentContainer*>(&mContainerToken);
    }
    std::int32_t GetPageCount() override { return pageCount; }
    QSAVWindowData CaptureWindowData() override
    {
        mLog.push_back(mName + " capture");
        return record;
    }

    std::int32_t pageCount = 0;
    QSAVWindowData record;

private:
    void Log(const char* call, const QSAVDataItemHandle& item)
    {
        mLog.push_back(mName + " " + call + " " + std::to_string(item.GetUniqueID()));
    }

    std::string mName;
    std::vector<std::string>& mLog;
    int mContainerToken = 0;
};

// The platform side of a document: title, modified flag and the windows it shows.
class FakePlatformDocument : public QSPlatformDocument, public QSAVPlatformDocument {
public:
    void UpdateAllViews() override {}
    void SetModified(bool value) override
    {
        modified = value;
        log.push_back(value ? "modified" : "not modified");
    }
    bool IsModified() override { return modified; }
    std::string GetTitle() override { return title; }
    void SetTitle(const std::string& value) override { title = value; }
    std::vector<QSAVWindowInterface*> GetWindows() override { return windows; }

    RecordingWindow& AddWindow(const std::string& name)
    {
        owned.push_back(std::make_unique<RecordingWindow>(name, log));
        windows.push_back(owned.back().get());
        return *owned.back();
    }

    bool modified = false;
    std::string title;
    std::vector<std::string> log;
    std::vector<QSAVWindowInterface*> windows;
    std::vector<std::unique_ptr<RecordingWindow>> owned;
};

// A started model and a new document of a platform document.
struct DocumentFixture {
    DocumentFixture()
    {
        StartModel();
        document.Initialize(&platform);
    }

    FixedMetrics metrics;
    FakePlatformDocument platform;
    QSAVDocument document{metrics};
};

// The document as its saver writes it: root "AV".
inline std::string SaveDocument(QSAVDocument& document)
{
    QSMemObject memory;
    QSXMLOStream out("AV", memory);
    document.WriteToStream(out);
    out.Close();
    return Contents(memory);
}

inline void ReadDocument(QSAVDocument& document, const std::string& xml)
{
    QSMemObject memory;
    Fill(memory, xml);
    QSXMLIStream in(memory);
    document.ReadFromStream(in);
}

// One element of a parsed document: its name, its own text and its child elements in order.
struct XmlNode {
    std::string name;
    std::string text;
    std::vector<XmlNode> children;

    // The first child of the name; a node named "missing" when there is none.
    const XmlNode& operator[](const std::string& child) const
    {
        static const XmlNode missing{"missing", "", {}};
        for (const XmlNode& node : children) {
            if (node.name == child)
                return node;
        }
        return missing;
    }
    std::vector<std::string> ChildNames() const
    {
        std::vector<std::string> names;
        for (const XmlNode& node : children)
            names.push_back(node.name);
        return names;
    }
};

inline XmlNode ParseXmlTree(const std::string& xml)
{
    QXmlStreamReader reader(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
    std::vector<XmlNode> open{XmlNode{}};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            open.push_back(XmlNode{reader.name().toString().toStdString(), "", {}});
        } else if (reader.isCharacters()) {
            // Kept whole: a leaf's text may be white space ("\t\t"); a parent's is layout only.
            open.back().text += reader.text().toString().toStdString();
        } else if (reader.isEndElement()) {
            XmlNode done = std::move(open.back());
            open.pop_back();
            open.back().children.push_back(std::move(done));
        }
    }
    return open.front().children.empty() ? XmlNode{} : open.front().children.front();
}

// "Prefix1" to "PrefixN".
inline std::vector<std::string> Numbered(const std::string& prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

} // namespace modeltest
