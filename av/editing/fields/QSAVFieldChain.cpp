// Walks over an editing window's field chain: order, scenes and shots, columns, and the pieces of a paragraph.
#include "QSAVFieldChain.h"

#include "QSAVField.h"
#include "QSAVFieldRules.h"

#include <cstdint>

// Answers questions about the chain by stepping from field to field along the fields' own links,
// so nothing is cached and each call sees the chain as it stands. The finders look back or forward
// for a Video field or a column neighbour, and the scene and shot collectors first settle on a
// heading field and then gather forwards from it. The pointers returned are the chain's own
// fields, not copies.
bool IsVideoField(const QSAVField* field) { return field && field->GetFieldId() == kAVFieldVideo; }

namespace {

bool IsSceneStartField(const QSAVField* field) { return IsVideoField(field) && field->IsSceneStart(); }

bool SharesColumn(const QSAVField& field, const QSAVField& candidate)
{
    const std::int32_t column = field.GetColumnIndex();
    const std::int32_t candidateColumn = candidate.GetColumnIndex();
    if (column != kAVNoContainerID && candidateColumn != kAVNoContainerID)
        return column == candidateColumn;
    const std::int64_t left = field.GetWindowBounds().left;
    const QSRect bounds = candidate.GetWindowBounds();
    // The sum is taken in 64 bits so that a large left edge plus the width cannot overflow. The
    // right edge is excluded: with left 100 and width 50, a field at 149 shares the column and one
    // at 150 does not.
    return bounds.left <= left && left < std::int64_t{bounds.left} + bounds.width;
}

using Step = QSAVField* (QSAVField::*)() const;

QSAVField* FindInColumn(QSAVField* field, Step step)
{
    if (!field)
        return nullptr;
    // The search starts one step past the field, so the first candidate is its neighbour and not
    // the field itself.
    for (QSAVField* candidate = (field->*step)(); candidate; candidate = (candidate->*step)()) {
        if (SharesColumn(*field, *candidate))
            return candidate;
    }
    return nullptr;
}

} // namespace

bool IsBefore(const QSAVField* candidate, const QSAVField* field)
{
    if (!candidate || !field || candidate == field)
        return false;
    for (const QSAVField* previous = field->GetPreviousField(); previous; previous = previous->GetPreviousField()) {
        if (previous == candidate)
            return true;
    }
    return false;
}

QSAVField* FindShotStart(QSAVField* field)
{
    for (QSAVField* at = field; at; at = at->GetPreviousField()) {
        // The first Video field met settles the answer either way, so the walk does not run past a
        // scene start into the shots of the scene before.
        if (IsVideoField(at))
            return at->IsSceneStart() ? nullptr : at;
    }
    return nullptr;
}

QSAVField* FindSceneStart(QSAVField* field)
{
    for (QSAVField* at = field; at; at = at->GetPreviousField()) {
        if (IsSceneStartField(at))
            return at;
    }
    return nullptr;
}

QSAVField* FindShotOrSceneStart(QSAVField* field)
{
    QSAVField* shot = FindShotStart(field);
    // Directly below a scene start the shot search gives none, and the second walk then stops at
    // that same scene start.
    return shot ? shot : FindSceneStart(field);
}

QSAVField* FindLastBeforeNextVideo(QSAVField* field)
{
    // A later piece of the field's own paragraph, on a later page, is not the next Video.
    const QSAVField* paragraph = field ? field->GetFirstPiece() : nullptr;
    QSAVField* last = field;
    while (last) {
        QSAVField* next = last->GetNextField();
        if (!next || (IsVideoField(next) && next->GetFirstPiece() != paragraph))
            break;
        last = next;
    }
    return last;
}

QSAVField* FindPreviousFieldInColumn(QSAVField* field) { return FindInColumn(field, &QSAVField::GetPreviousField); }

QSAVField* FindNextFieldInColumn(QSAVField* field) { return FindInColumn(field, &QSAVField::GetNextField); }

std::vector<QSAVField*> CollectSceneFields(QSAVField* field)
{
    std::vector<QSAVField*> fields;
    QSAVField* start = FindSceneStart(field);
    if (!start)
        return fields;
    fields.push_back(start);
    for (QSAVField* at = start->GetNextParagraphField(); at && !IsSceneStartField(at); at = at->GetNextParagraphField())
        fields.push_back(at);
    return fields;
}

std::vector<QSAVField*> CollectShotFields(QSAVField* field)
{
    std::vector<QSAVField*> fields;
    // A Video field passed in heads its own list even when it starts a scene, which FindShotStart
    // would refuse; a text field directly under a scene start gets an empty list.
    QSAVField* start = field && IsVideoField(field) ? field : FindShotStart(field);
    if (!start)
        return fields;
    fields.push_back(start);
    // Past the pieces of the heading Video paragraph, then field by field.
    for (QSAVField* at = start->GetNextParagraphField(); at && !IsVideoField(at); at = at->GetNextField())
        fields.push_back(at);
    return fields;
}

std::vector<QSAVField*> CollectParagraphPieces(QSAVField* field)
{
    std::vector<QSAVField*> pieces;
    for (QSAVField* piece = field ? field->GetFirstPiece() : nullptr; piece; piece = piece->GetNextPiece())
        pieces.push_back(piece);
    return pieces;
}
