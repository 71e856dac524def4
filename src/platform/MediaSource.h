#pragma once

#include <QString>

class QMediaPlayer;

namespace platform {

// Remembers the absolute path of a media file in `file` and points the
// player at it, where one is built already. A path that is not a file
// clears both and gives false.
bool setMediaFile(QMediaPlayer* player, QString& file, const QString& path);

} // namespace platform
