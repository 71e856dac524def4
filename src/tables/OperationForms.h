#pragma once

#include <QRectF>
#include <array>
#include <utility>

namespace platform {
class TextField;
}

// The forms of the table-operations panel: what each asks for, what it
// sends and where its views stand. A form's mode is the tag of its menu button.
struct OperationForm {
    enum class Kind {
        None,
        Desk,    // a table code, typed or picked from the tables
        Text,    // a code typed on the number pad (waiter, member number)
        Count,   // a guest count: digits only
        Amount,  // a quantity: digits and one "."
        Secret,  // a password, its characters hidden
        Request, // free text on the full keyboard
        Picked,  // shown only: the pick list fills it
    };
    struct Field {
        Kind kind = Kind::None;
        const char* caption = nullptr;
        const char* pickTitle = nullptr;
    };
    int mode;
    const char* menuTitle;
    const char* title;
    const char* code;
    std::array<Field, 4> fields;
    // The form shows the answer list (bill and member query).
    bool answers = false;
};

struct FieldFrames {
    QRectF caption;
    QRectF field;
    QRectF pick;
};

class OperationForms {
public:
    static constexpr int first = 1000;
    static constexpr int count = 14;
    static bool isForm(int mode) { return mode >= first && mode < first + count; }
    // The form of a mode from 1000 to 1013.
    static const OperationForm& form(int mode);
    // Where the caption, the field and the pick button of field 1 to 4 stand.
    static FieldFrames frames(int mode, int field, bool portrait);
    // "  返  回  " and "  确  定  ".
    static std::pair<QRectF, QRectF> buttonFrames(int mode, bool portrait);
    // The tag of the pick button beside the field; 0 for none.
    static int pickTag(int mode, int field);
    // The keyboard and input rule of a field of that kind.
    static void setKeyboard(platform::TextField* field, OperationForm::Kind kind);
};
