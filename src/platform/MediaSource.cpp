/*
 * Resolves a path to an existing file's absolute path, or to an empty string, and gives the player
 * the matching source.
 */
#include "platform/MediaSource.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace platform {

bool setMediaFile(QMediaPlayer* player, QString& file, const QString& path) {
    const QFileInfo info(path);
    file = info.isFile() ? info.absoluteFilePath() : QString();
    if (player)
        player->setSource(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
    return !file.isEmpty();
}

} // namespace platform
