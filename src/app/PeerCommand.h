#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A command from the paired terminal, read from its message. Messages come
// from outside: anything that is not a well-formed command is refused.
struct PeerCommand {
    enum class Kind { Goto, Jump };
    Kind kind = Kind::Goto;
    // "goto": the page number, above 0.
    int page = 0;
    // "jump": the dish code, and the optional field after it.
    QString code;
    std::optional<QString> third;

    // Nothing for text that is not UTF-8, above 1 KiB, of another first
    // field, a "goto" without a whole number above 0, or a "jump" without a code.
    static std::optional<PeerCommand> parse(const QByteArray& data);
};
