// Drag and drop inside the program's windows: sources offering named flavours, destinations, and the one drag in progress.
#pragma once

#include "QSAbstractSingleton.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The data of one flavour, handed from a source to a destination. The destination
// knows by the flavour's name which kind of value it receives.
class QSDragFlavorData {
public:
    virtual ~QSDragFlavorData();
};

template <class T>
class QSDragFlavorValue : public QSDragFlavorData {
public:
    explicit QSDragFlavorValue(T value) : mValue(std::move(value)) {}
    T& Get() { return mValue; }

private:
    T mValue;
};

// "Text Flavor": plain text, as a QSDragFlavorValue<std::string>.
std::string GetTextFlavorName();

class QSDragSource {
public:
    virtual ~QSDragSource();
    virtual std::vector<std::string> GetFlavors() = 0;
    // The drag moved the data away: the source removes its copy.
    virtual void RemoveDraggedData() = 0;
    // Null for a flavour the source does not offer.
    virtual std::unique_ptr<QSDragFlavorData> GetFlavorData(const std::string& flavor) = 0;
};

// The source while nothing is dragged.
class QSDragNullSource : public QSDragSource {
public:
    ~QSDragNullSource() override;
    std::vector<std::string> GetFlavors() override { return {}; }
    void RemoveDraggedData() override {}
    std::unique_ptr<QSDragFlavorData> GetFlavorData(const std::string&) override { return nullptr; }

    static QSDragNullSource& Get();
};

class QSDragDestination {
public:
    virtual ~QSDragDestination();
    // Drops the dragged data at the point; answers whether it went in.
    virtual bool Drop(const QSPoint& point) = 0;
    virtual bool CanAcceptDrop(const QSPoint& point) = 0;
    virtual void UpdateFeedback(const QSPoint& point) = 0;
    virtual void ClearFeedback() = 0;
    virtual void SetDragPoint(const QSPoint& point) = 0;

    // Tracks the pointer, shows the copy, move or no-drop pointer and the feedback;
    // answers whether a drop at the point would be taken. The drag is over
    // this destination from then on (QSDragAndDropSingleton::GetDestinationOver).
    bool TrackDragOver(const QSPoint& point);
};

// Receives abandoned drags: accepts nothing.
class QSUndroppableDragDestination : public QSDragDestination {
public:
    ~QSUndroppableDragDestination() override;
    bool Drop(const QSPoint&) override { return false; }
    bool CanAcceptDrop(const QSPoint&) override { return false; }
    void UpdateFeedback(const QSPoint&) override {}
    void ClearFeedback() override {}
    void SetDragPoint(const QSPoint&) override {}

    static QSUndroppableDragDestination& Get();
};

class QSDragAndDropSingleton : public QSAbstractSingleton<QSDragAndDropSingleton> {
public:
    QSDragAndDropSingleton();
    ~QSDragAndDropSingleton() override;

    virtual void BeginDrag(QSDragSource& source, const QSPoint& start);
    virtual void SetSource(QSDragSource& source);
    virtual bool IsDragging() const;
    virtual bool IsCopyDrag() const;
    virtual void EndDrag();
    virtual bool HasFlavor(const std::string& flavor) const;

    QSDragSource& GetSource() const { return *mSource; }
    // The destination that tracked the pointer last during this drag: the one
    // it is over, which alone scrolls when the pointer nears its edge; none
    // before the first, after the pointer left it, and once the drag is over.
    QSDragDestination* GetDestinationOver() const { return IsDragging() ? mOver : nullptr; }
    void SetDestinationOver(QSDragDestination* destination) { mOver = destination; }
    // The pointer left the destination (or the destination goes): the drag is over none.
    void LeaveDestination(const QSDragDestination& destination)
    {
        if (mOver == &destination)
            mOver = nullptr;
    }
    const QSPoint& GetStartPoint() const { return mStart; }
    const QSPoint& GetFirstMovePoint() const { return mFirstMove; }
    // Kept only while no first move point is stored; (0, 0) means none.
    void RecordFirstMovePoint(const QSPoint& point);
    // Outside the dead zone of 3 pixels left and above the start to 2 right and below.
    bool HasMovedPastThreshold(const QSPoint& point) const;

private:
    QSDragSource* mSource;  // not owned
    QSDragDestination* mOver = nullptr;  // not owned
    QSPoint mStart;
    QSPoint mFirstMove;
};

// The desktop's drag: the window with the keyboard focus takes the mouse for the
// drag, and Control makes the drag a copy.
class QWDragAndDropSingleton : public QSDragAndDropSingleton {
public:
    ~QWDragAndDropSingleton() override;
    void BeginDrag(QSDragSource& source, const QSPoint& start) override;
    bool IsCopyDrag() const override;
    void EndDrag() override;

private:
    std::uintptr_t mCaptureOwner = 0;
};
