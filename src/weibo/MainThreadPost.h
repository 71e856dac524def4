#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

// Runs the work on the main thread later, without the caller waiting for it
// (a worker that waits for the main thread can hang the program while the
// main thread waits for the pool at exit); dropped when the application is gone.
template <typename Work> void postToMainThread(Work&& work) {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::forward<Work>(work), Qt::QueuedConnection);
}
