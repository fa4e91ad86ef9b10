// Walks over an editing window's field chain: order, scenes and shots, columns, and the pieces of a paragraph.
#pragma once

#include <vector>

class QSAVField;

// A Video paragraph whose item is a scene separator starts a scene; any
// other Video paragraph starts a shot. Every walk ends at the ends of the
// chain; a walk given no field finds nothing.

// A field of the Video element; false for none.
bool IsVideoField(const QSAVField* field);
// Whether the candidate lies strictly before the field; false when either is none or both are the same.
bool IsBefore(const QSAVField* candidate, const QSAVField* field);
// Back from the field itself: the first Video field when it starts a shot;
// none when a scene start comes first.
QSAVField* FindShotStart(QSAVField* field);
// Back from the field itself: the first Video field that starts a scene.
QSAVField* FindSceneStart(QSAVField* field);
QSAVField* FindShotOrSceneStart(QSAVField* field);
// Forwards while the next field is not a Video field (the field's own later
// pieces do not count): the last one reached.
QSAVField* FindLastBeforeNextVideo(QSAVField* field);
// The nearest field before (after) the given one in its column: by column
// index, or, when either field has none, by the given field's left edge
// lying within the candidate's window bounds.
QSAVField* FindPreviousFieldInColumn(QSAVField* field);
QSAVField* FindNextFieldInColumn(QSAVField* field);
// The scene start and the paragraphs after it up to the next scene start; empty without a scene start.
std::vector<QSAVField*> CollectSceneFields(QSAVField* field);
// The Video field heading the shot (the field itself when it is a Video
// field) and the fields after it up to the next Video field; empty without one.
std::vector<QSAVField*> CollectShotFields(QSAVField* field);
// Every piece of the field's paragraph, in display order.
std::vector<QSAVField*> CollectParagraphPieces(QSAVField* field);
