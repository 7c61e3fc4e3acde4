// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_drop.h"

#include "file_uri.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace splicora
{

namespace
{

std::vector<std::string> LocalPaths(const QMimeData* Data)
{
    std::vector<std::string> paths;
    if (!Data || !Data->hasUrls())
        return paths;
    // The encoded form keeps a name's bytes that are not UTF-8 as escapes; a decoded QString
    // would have replaced them.
    for (const QUrl& url : Data->urls()) {
        if (auto path = LocalPathFromFileUri(url.toEncoded().toStdString()))
            paths.push_back(std::move(*path));
    }
    return paths;
}

// Only a copy: a file manager told the drop was a move would delete the sources.
bool TakeAsCopy(QDropEvent& Event)
{
    if (!Event.possibleActions().testFlag(Qt::CopyAction) || LocalPaths(Event.mimeData()).empty()) {
        Event.ignore();
        return false;
    }
    Event.setDropAction(Qt::CopyAction);
    Event.accept();
    return true;
}

class FileDropFilter : public QObject
{
public:
    FileDropFilter(QObject* Parent, DroppedPathsHandler Handler)
        : QObject(Parent), handler(std::move(Handler))
    {
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            TakeAsCopy(*static_cast<QDropEvent*>(Event));
            return true;
        case QEvent::Drop: {
            auto& drop = *static_cast<QDropEvent*>(Event);
            if (TakeAsCopy(drop)) {
                // After the drop has returned: the file manager is not kept waiting while every
                // file is probed, nor by an error box.
                QTimer::singleShot(
                    0, this, [handler = handler, paths = LocalPaths(drop.mimeData())] { handler(paths); });
            }
            return true;
        }
        default:
            return QObject::eventFilter(Watched, Event);
        }
    }

private:
    DroppedPathsHandler handler;
};

} // namespace

void AcceptFileDrops(QAbstractScrollArea& View, DroppedPathsHandler Handler)
{
    QWidget* target = View.viewport();
    target->setAcceptDrops(true);
    target->installEventFilter(new FileDropFilter(&View, std::move(Handler)));
}

} // namespace splicora
