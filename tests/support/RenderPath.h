#pragma once

#include <QString>

// Where the screen-render tests leave their pictures for a person to look at:
// the folder TERMINAL_RENDER_DIR names, else "renders" in the build folder, so
// that two builds' runs never write the same file. Each picture's name is its
// test's own.
QString renderDir();

// The path of one test's picture in that folder.
QString lookAtPath(const QString& name);
