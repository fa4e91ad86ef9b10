// Keeps a text from redrawing while it is changed in several steps, and lets it draw once at the end.
#pragma once

class QSTextInterface;

// Suspensions nest by the text's own count: only the outermost resume can redraw.
class QSTextUpdateSuspender {
public:
    QSTextUpdateSuspender(QSTextInterface& text, bool redraw);
    QSTextUpdateSuspender(const QSTextUpdateSuspender&) = delete;
    QSTextUpdateSuspender& operator=(const QSTextUpdateSuspender&) = delete;
    // Resumes unless Resume or Release already ran, also when the scope is left by an exception.
    ~QSTextUpdateSuspender();

    // Gives the text its updates back now, with the redraw flag given at construction.
    void Resume();
    // The scope ends without resuming: the caller has taken the suspension over.
    void Release() { mDone = true; }

private:
    QSTextInterface& mText;
    bool mRedraw;
    bool mDone = false;
};
