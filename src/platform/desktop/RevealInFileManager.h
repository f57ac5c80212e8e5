#pragma once
// Shows files in the desktop's file manager with them selected. File managers
// that implement the freedesktop FileManager1 interface get one ShowItems
// request on the session bus for all files; when none answers, the folder of
// the first file is opened instead, so the user still lands next to the files.
// Requests are asynchronous: a file manager being started never blocks the
// window.
#include <QString>
#include <QStringList>
#include <functional>

namespace FileManagerReveal {

// One ShowItems request with every path (as file URLs). The completion runs
// once on the main thread: true when a file manager answered. busAddress
// empty: the session bus.
void showItems(const QStringList& paths, std::function<void(bool answered)> completion,
               const QString& busAddress = QString());

// The folder the fallback opens: that of the first path.
QString fallbackFolder(const QStringList& paths);

// showItems, else the fallback folder opened with the desktop's default
// handler. Nothing for an empty list.
void reveal(const QStringList& paths);

} // namespace FileManagerReveal
