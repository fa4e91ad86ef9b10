// Clipboard transfer of memory objects in the formats named by type codes.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QSMemObject;
class QSTypeCode;

// A type code's number is its clipboard format: 1 for plain text, or the number a
// registered format ("Tavrin AV 1") was given for the run.
class QWClipboard {
public:
    // The type code of a format registered by name; the same name gives the same code.
    static QSTypeCode RegisterFormat(const std::string& name);
    static bool HasFormat(const QSTypeCode& type);
    // Whether another program took the clipboard and has not yet said what it holds: until it
    // has, HasFormat knows of no format.
    static bool IsAnswerPending();
    // Waits for that answer, calling keepWaiting every few hundredths of a second meanwhile;
    // false once it answers false (the writer gave up).
    static bool WaitForAnswer(const std::function<bool()>& keepWaiting);
    // Puts the bytes after the object's position. The caller empties the clipboard first.
    // Throws QSException when the clipboard takes nothing.
    static void PutMemObject(const QSTypeCode& type, QSMemObject& object);
    // Puts the format for later: the writer fills a memory object only when a reader
    // first asks for the data, and the bytes after its position are the data. The writer
    // owns what it writes from. Throws QSException when the clipboard takes nothing.
    static void PutLater(const QSTypeCode& type, std::function<void(QSMemObject&)> write);
    // A new memory object holding the data of the format, at position 0; empty when
    // the format is absent.
    static std::unique_ptr<QSMemObject> GetMemObject(const QSTypeCode& type);
    // A new memory object holding clipboard bytes taken otherwise, at position 0.
    static std::unique_ptr<QSMemObject> MemObjectOf(const std::string& data);
    static void Empty();
};
