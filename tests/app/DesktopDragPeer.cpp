// Another program of the desktop for the drag-and-drop tests: it drags a file or a text out of its window, or takes the text dropped on it.
//
//   desktop_drag_peer file <path>   a press in the window drags the file (as a file manager does)
//   desktop_drag_peer text <text>   a press in the window drags the text (as a text editor does)
//   desktop_drag_peer text-move <text> the same, offering only to move it (as some programs do)
//   desktop_drag_peer text-of <path> the same with the file's contents, for texts too long for a command line
//   desktop_drag_peer target        prints each text dropped on the window, one line each
//
// The window is 200 by 200 pixels with its top left corner at (1000, 100),
// beside the program's window, and named "Drag peer". A drag prints the action the target chose ("drag ended:
// copy", "move" or "none") when it ends, and "served" each time the target reads the dragged data: the drag
// ends before the target has read it, and a peer that quits then takes its data away with it.
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

// Dragged data that says when it is read.
class LoggedMimeData : public QMimeData {
protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override
    {
        std::printf("served: %s\n", type.toUtf8().constData());
        std::fflush(stdout);
        return QMimeData::retrieveData(type, preferred);
    }
};

class Peer : public QWidget {
public:
    Peer(QString mode, QString value) : mMode(std::move(mode)), mValue(std::move(value))
    {
        setWindowTitle(QStringLiteral("Drag peer"));
        setAcceptDrops(mMode == QLatin1String("target"));
        setGeometry(1000, 100, 200, 200);
    }
    void OfferOnlyToMove() { mMoveOnly = true; }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        if (mMode == QLatin1String("target"))
            return;
        auto* data = new LoggedMimeData;
        if (mMode == QLatin1String("file"))
            data->setUrls({QUrl::fromLocalFile(mValue)});
        else
            data->setText(mValue);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = mMoveOnly ? drag->exec(Qt::MoveAction, Qt::MoveAction)
                                                : drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        const char* name = action == Qt::CopyAction ? "copy" : action == Qt::MoveAction ? "move" : "none";
        std::printf("drag ended: %s\n", name);
        std::fflush(stdout);
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override
    {
        QString text = event->mimeData()->text();
        text.replace(QLatin1String("\r\n"), QLatin1String("|"));
        std::printf("dropped: %s\n", text.toUtf8().constData());
        std::printf("formats: %s\n", event->mimeData()->formats().join(QLatin1Char(' ')).toUtf8().constData());
        std::fflush(stdout);
        event->acceptProposedAction();
    }

private:
    QString mMode;
    QString mValue;
    bool mMoveOnly = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QString mode = QString::fromLocal8Bit(argv[1]);
    QString value = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == QLatin1String("text-of")) {
        QFile file(value);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        mode = QStringLiteral("text");
        value = QString::fromUtf8(file.readAll());
    }
    const bool moveOnly = mode == QLatin1String("text-move");
    if (moveOnly)
        mode = QStringLiteral("text");
    Peer peer(mode, value);
    if (moveOnly)
        peer.OfferOnlyToMove();
    peer.show();
    return app.exec();
}
