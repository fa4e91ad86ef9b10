// What a field whose text lives in a data item offers a text object: loading its piece of text into it and storing it back.
#pragma once

class QSTextCalculate;

// Text fields implement it (the editing layer).
class QSAVTextEditable {
public:
    virtual ~QSAVTextEditable() = default;
    // The piece's text, style runs, paragraph description and shown range.
    virtual void LoadIntoTextObject(QSTextCalculate& text) = 0;
    // The text and style runs go back into the data item through its handle.
    virtual void StoreFromTextObject(QSTextCalculate& text) = 0;
};
