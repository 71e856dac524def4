#pragma once

namespace platform {

// A row of a table: its section and its row within the section, from 0.
struct IndexPath {
    int section = 0;
    int row = 0;
    bool operator==(const IndexPath&) const = default;
};

} // namespace platform
