#pragma once

#include "tcontrol.h"
#include "tlabel.h"

#include <QHash>
#include <QString>
#include <functional>
#include <span>

class QObject;
class QWidget;
class TForm;

// A stored window layout: one row per object, in creation order, which within
// one parent is also the stacking and keyboard order.
namespace Layout {

enum class Kind
{
    Panel,
    Label,
    Shape,
    Image,
    SpeedButton,
    BitBtn,
    // A non-visual object of a kind the window itself makes (build()'s `make`).
    Component,
    Edit,
    ComboBox,
    CheckBox,
    RadioButton,
    UpDown,
    Timer,
};

struct Row
{
    const char *name;
    Kind kind;
    const char *parent = nullptr; // nullptr: the window itself
    int left = 0, top = 0, width = 0, height = 0;
    const char *text = nullptr; // caption, content or file name (UTF-8)
    int fontHeight = 0;         // 0: the parent's font
    TColor fontColor = clBlack;
    bool bold = false;
    TColor color = clNone; // panel colour, shape fill
    TColor penColor = clBlack;
    Align align = Align::None;
    TLabel::Alignment alignment = TLabel::Alignment::Left; // labels; edits: centred or not
    bool autoSize = false;
    bool literal = false;  // texts shown as typed: "&" is no mnemonic marker
    bool condense = false; // a text wider than its label is drawn narrower to fit
    bool bevel = false;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    bool readOnly = false;
    bool upperCase = false;
    int maxLength = 0;
    int tabOrder = -1;
    const char *picture = nullptr; // resource path of a picture or a glyph strip
    int glyphs = 0;
    const char *associate = nullptr;
    int minimum = 0, maximum = 0;
    const char *items = nullptr; // '\n'-separated list
    int itemIndex = -1;
    bool flat = true; // speed buttons: no face of their own while idle
};

struct Window
{
    const char *caption;
    int clientWidth, clientHeight;
    TColor color;
    FontStyle font;
};

using Objects = QHash<QString, QObject *>;

// Creates every row's object under the form, applies the window settings, puts
// windowed controls above the lightweight ones of the same parent and chains the
// keyboard order. A row of a kind this layer does not build (a Component) is made by
// `make`, given the row and its parent. Throws std::runtime_error for a row it cannot build.
using Maker = std::function<QObject *(const Row &row, QWidget *parent)>;
Objects build(TForm *form, const Window &window, std::span<const Row> rows, const Maker &make = {});

// Throws as build() would for a row whose picture cannot be read, told from the pictures'
// headers: for a window built later whose pictures must be known to be there now.
void checkPictures(std::span<const Row> rows);

// The object of that name, as the type asked for; throws when missing or of another kind.
template <typename T> T *take(const Objects &objects, const char *name);

} // namespace Layout

#include <QCoreApplication>
#include <QObject>
#include <stdexcept>
#include <type_traits>

template <typename T> T *Layout::take(const Objects &objects, const char *name)
{
    T *obj = qobject_cast<T *>(objects.value(QString::fromLatin1(name)));
    if (!obj) {
        throw std::runtime_error(
            QCoreApplication::translate("Layout", "The layout has no object %1")
                .arg(QLatin1String(name))
                .toStdString());
    }
    return obj;
}

// Sets the form's member of that name to its object in `objects`, as the member's type.
#define BIND(member)                                                                               \
    member = Layout::take<std::remove_pointer_t<decltype(member)>>(objects, #member)
