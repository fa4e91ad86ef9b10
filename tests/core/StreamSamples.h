// A persistent object with a member of every stored kind, for the tests that damage its stored images.
#pragma once

#include "QSDynamicStreamObject.h"
#include "QSStreamObjectVector.h"
#include "StreamTestSupport.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace streamtest {

// A class only known by name when read.
struct Shape : QSDynamicStreamObject {
    std::int32_t sides = 0;
    std::string label;
    // Takes the members in the order WriteToStream puts them, so a change to one method needs the
    // same change in the other.
    void ReadFromStream(QSIStream& stream) override
    {
        ReadNamedInt(stream, "Sides", sides);
        ReadNamedString(stream, "Label", label);
    }
    void WriteToStream(QSOStream& stream) const override
    {
        WriteNamedInt(stream, "Sides", sides);
        WriteNamedString(stream, "Label", label);
    }
};

inline void RegisterShape()
{
    // Registration takes a pointer, so the creator is static and lives on after the call. It is
    // constructed once, while each call registers it again.
    static QSTypedStreamObjectCreator<Shape> creator("Robust Shape");
    RegisterDynamicStreamObjectCreator("Robust Shape", &creator);
}

// One member of every kind the binary readers know, nested objects and
// sequences among them.
struct Everything : QSStreamObject {
    std::int32_t i = 0;
    std::int16_t h = 0;
    bool flag = false;
    char c = 0;
    long l = 0;
    std::string text, bytes, block;
    std::vector<std::string> strings, byteStrings;
    QSGenericRange<int> range;
    QSRect rect;
    QSPoint point;
    QSSize size;
    Outer outer;
    std::vector<Inner> inners;
    std::list<std::string> names;
    std::vector<int> numbers;
    std::vector<QSRect> rects;
    std::unique_ptr<QSDynamicStreamObject> shape, unknown;
    // Blocks are a binary-only value.
    bool withBlock = true;

    // Mirrors WriteToStream step by step; a new member has to go into both at the same place.
    // RegisterShape has to run first if the stored "Robust Shape" is to be read as a Shape.
    void ReadFromStream(QSIStream& stream) override
    {
        ReadNamedInt(stream, "I", i);
        ReadNamedInt16(stream, "H", h);
        ReadNamedBool(stream, "Flag", flag);
        ReadNamedChar(stream, "C", c);
        ReadNamedLong(stream, "L", l);
        ReadNamedString(stream, "Text", text);
        ReadNamedByteString(stream, "Bytes", bytes);
        ReadNamedStringVector(stream, "Strings", strings);
        // Called on the stream itself and given no name, unlike the members around it.
        stream.ReadByteStringVector(byteStrings);
        ReadNamedRange(stream, "Range", range);
        ReadNamedRect(stream, "Rect", rect);
        ReadNamedPoint(stream, "Point", point);
        ReadNamedSize(stream, "Size", size);
        ReadNamedObject(stream, "Outer", outer);
        // Lets the vector be read as one stream object; what is read ends up in inners. The
        // sequences below work the same way.
        QSStreamObjectVector<Inner> innerImage(inners);
        ReadNamedObject(stream, "Inners", innerImage);
        QSStreamObjectList<std::string> nameImage(names);
        ReadNamedObject(stream, "Names", nameImage);
        QSStreamObjectVector<int> numberImage(numbers);
        ReadNamedObject(stream, "Numbers", numberImage);
        QSStreamObjectVector<QSRect> rectImage(rects);
        ReadNamedObject(stream, "Rects", rectImage);
        shape = ReadDynamicObject(stream, "Shape");
        unknown = ReadDynamicObject(stream, "Unknown");
        // withBlock is not stored, so the reader must be set as the writer was. Otherwise the
        // block is left unread, or looked for where none was written.
        if (!withBlock)
            return;
        // ReadBlock delivers to an output stream, so the bytes go through a memory object before
        // they become a string.
        QSMemObject copied;
        QSOStream out(copied);
        stream.ReadBlock(out);
        block = Contents(copied);
    }

    void WriteToStream(QSOStream& stream) const override
    {
        WriteNamedInt(stream, "I", i);
        WriteNamedInt16(stream, "H", h);
        WriteNamedBool(stream, "Flag", flag);
        WriteNamedChar(stream, "C", c);
        WriteNamedLong(stream, "L", l);
        WriteNamedString(stream, "Text", text);
        WriteNamedByteString(stream, "Bytes", bytes);
        WriteNamedStringVector(stream, "Strings", strings);
        stream.WriteByteStringVector(byteStrings);
        WriteNamedRange(stream, "Range", range);
        WriteNamedRect(stream, "Rect", rect);
        WriteNamedPoint(stream, "Point", point);
        WriteNamedSize(stream, "Size", size);
        WriteNamedObject(stream, "Outer", outer);
        WriteNamedObject(stream, "Inners", QSStreamObjectVector<Inner>(inners));
        WriteNamedObject(stream, "Names", QSStreamObjectList<std::string>(names));
        WriteNamedObject(stream, "Numbers", QSStreamObjectVector<int>(numbers));
        WriteNamedObject(stream, "Rects", QSStreamObjectVector<QSRect>(rects));
        // Both pointers are dereferenced, so shape and unknown must be set before writing.
        // MakeSample sets them; a default Everything holds null in both.
        WriteDynamicObject(stream, *shape, "Shape");
        WriteDynamicObject(stream, *unknown, "Unknown");
        if (!withBlock)
            return;
        // The reverse of the read: WriteBlock takes its bytes from an input stream, so block is
        // first put into a memory object.
        QSMemObject source;
        Fill(source, block);
        QSIStream from(source);
        stream.WriteBlock(from);
    }
};

inline Everything MakeSample(bool withBlock = true)
{
    Everything e;
    e.withBlock = withBlock;
    e.i = -7;
    // 300 does not fit in one byte, and 1L << 20, which is 1048576, does not fit in two, so a
    // value stored too narrowly would come back changed.
    e.h = 300;
    e.flag = true;
    e.c = 'q';
    e.l = 1L << 20;
    e.text = "Fade in";
    // The length is given because the literal starts with a zero byte: without it the string would
    // be empty.
    e.bytes = std::string("\0\x01\xFF", 3);
    // The empty second string must still count as an element when read back.
    e.strings = {"one", ""};
    e.byteStrings = {std::string("\0", 1)};
    e.range = {2, 9};
    e.rect = QSRect(1, 2, 30, 40);
    e.point = QSPoint(-5, 6);
    e.size = QSSize(70, 80);
    e.outer.a = 1;
    e.outer.inner.x = 2;
    e.outer.inner.s = "in";
    e.outer.b = 3;
    // The first element keeps its defaults, so the sequence holds one untouched and one changed
    // object.
    e.inners.resize(2);
    e.inners[1].s = "second";
    e.names = {"Narrator", "Host"};
    e.numbers = {4, 5, 6};
    e.rects = {QSRect(0, 0, 1, 1)};
    auto shape = std::make_unique<Shape>();
    // Has to match the name in RegisterShape, since the reader finds the class by it.
    shape->SetTypeName("Robust Shape");
    shape->sides = 3;
    shape->label = "tri";
    // Moved in last because sides and label are members of Shape and cannot be reached through the
    // base class pointer.
    e.shape = std::move(shape);
    auto unknown = std::make_unique<Shape>();
    // RegisterShape registers no creator under this name, so the image also holds an object whose
    // class that registration does not cover.
    unknown->SetTypeName("Shape Nobody Registered");
    unknown->sides = 4;
    e.unknown = std::move(unknown);
    e.block = "blk";
    return e;
}

} // namespace streamtest
