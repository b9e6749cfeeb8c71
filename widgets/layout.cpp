/*
 * Builds a window's controls from a table of rows. Each row becomes a widget or a non-visual
 * object, found by its name when later rows name it as parent. What depends on the whole set
 * follows once all rows are made: up-downs are bound to their edits, stacking and keyboard order
 * are set, and alignment runs last. Pictures can be checked beforehand without building any
 * control. A row that cannot be honoured ends the build with an exception.
 */
#include "layout.h"

#include "glyphs.h"
#include "tbitbtn.h"
#include "tcheckbox.h"
#include "tcombobox.h"
#include "tedit.h"
#include "tform.h"
#include "timage.h"
#include "tlabel.h"
#include "tpanel.h"
#include "tshape.h"
#include "tspeedbutton.h"
#include "ttimer.h"
#include "tupdown.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace Layout {

namespace {

// Decides which controls build() raises. Every control here is a QWidget, so without this a label
// whose row follows a panel's would cover the panel where they overlap.
bool isWindowed(Kind k)
{
    switch (k) {
    case Kind::Panel:
    case Kind::BitBtn:
    case Kind::Edit:
    case Kind::ComboBox:
    case Kind::CheckBox:
    case Kind::RadioButton:
    case Kind::UpDown:
        return true;
    default:
        return false;
    }
}

QString text(const Row &r)
{
    return r.text ? QString::fromUtf8(r.text) : QString();
}

void applyFont(TControl *c, const Row &r)
{
    // A height of zero or less means the row sets no font; its colour and bold flag are then
    // ignored as well.
    if (r.fontHeight > 0) c->setFontStyle({r.fontHeight, r.fontColor, r.bold});
}

// Returns the new widget, or null for a timer or component, which is handed back through nonVisual
// instead. The caller relies on that difference to skip geometry, visibility and tab order.
QWidget *create(const Row &r, QWidget *parent, QObject **nonVisual, const Maker &make)
{
    switch (r.kind) {
    case Kind::Panel: {
        auto *w = new TPanel(parent);
        w->setColor(r.color);
        w->setBevel(r.bevel);
        w->setCaption(text(r));
        w->setShowAccelChar(!r.literal);
        w->setCondense(r.condense);
        w->setAlign(r.align);
        applyFont(w, r);
        return w;
    }
    case Kind::Label: {
        auto *w = new TLabel(parent);
        w->setAlignment(r.alignment);
        w->setShowAccelChar(!r.literal);
        w->setCondense(r.condense);
        applyFont(w, r);
        w->setCaption(text(r));
        return w;
    }
    case Kind::Shape: {
        auto *w = new TShape(parent);
        // A shape without a colour of its own is filled white.
        w->setBrushColor(r.color == clNone ? clWhite : r.color);
        w->setPenColor(r.penColor);
        return w;
    }
    case Kind::Image: {
        auto *w = new TImage(parent);
        if (r.picture) w->loadPicture(QString::fromUtf8(r.picture));
        return w;
    }
    case Kind::SpeedButton: {
        auto *w = new TSpeedButton(parent);
        w->setFlat(r.flat);
        applyFont(w, r);
        w->setCaption(text(r));
        if (r.picture) w->setGlyph(loadGlyphs(QString::fromUtf8(r.picture), r.glyphs));
        return w;
    }
    case Kind::BitBtn: {
        auto *w = new TBitBtn(parent);
        applyFont(w, r);
        w->setText(text(r));
        if (r.picture) w->setGlyph(loadGlyphs(QString::fromUtf8(r.picture), r.glyphs));
        return w;
    }
    case Kind::Edit: {
        auto *w = new TEdit(parent);
        applyFont(w, r);
        w->setMaxChars(r.maxLength);
        w->setUpperCase(r.upperCase);
        w->setReadOnly(r.readOnly);
        w->setCentered(r.alignment == TLabel::Alignment::Center);
        w->setText(text(r));
        return w;
    }
    case Kind::ComboBox: {
        auto *w = new TComboBox(parent);
        applyFont(w, r);
        if (r.items) w->addItems(QString::fromUtf8(r.items).split(u'\n'));
        // The index comes before the text, since choosing an item also changes the edit text; a
        // row with both ends up showing its own text.
        w->setCurrentIndex(r.itemIndex);
        if (r.text) w->setEditText(text(r));
        return w;
    }
    case Kind::CheckBox: {
        auto *w = new TCheckBox(parent);
        w->setChecked(r.checked);
        return w;
    }
    case Kind::RadioButton: {
        auto *w = new TRadioButton(parent);
        w->setChecked(r.checked);
        return w;
    }
    case Kind::UpDown: {
        auto *w = new TUpDown(parent);
        w->setRange(r.minimum, r.maximum);
        return w;
    }
    case Kind::Component:
        *nonVisual = make ? make(r, parent) : nullptr;
        // Both a missing maker and a maker that returns null end here, so build() never gets a
        // null component to name.
        if (!*nonVisual)
            throw std::runtime_error(
                QCoreApplication::translate("Layout",
                                            "The layout's %1 is of a kind this window does not "
                                            "build")
                    .arg(QLatin1String(r.name))
                    .toStdString());
        return nullptr;
    case Kind::Timer: {
        auto *t = new TTimer(parent);
        t->setEnabled(r.enabled);
        *nonVisual = t;
        return nullptr;
    }
    }
    return nullptr;
}

// Keyboard order: within each parent by tab order, descending into containers.
void chainTabOrder(QWidget *container, const QHash<QWidget *, int> &order,
                   std::vector<QWidget *> &chain)
{
    // Only widgets with a tab order take part, and the descent goes through them alone: a
    // container without one keeps its whole content out of the chain. Equal numbers keep the order
    // of the parent's child list.
    std::vector<QWidget *> kids;
    for (QWidget *w : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (order.contains(w)) kids.push_back(w);
    std::stable_sort(kids.begin(), kids.end(),
                     [&](QWidget *a, QWidget *b) { return order.value(a) < order.value(b); });
    for (QWidget *w : kids) {
        // A container's content follows it before its next sibling. With panel 0 holding edits 1
        // and 0, and button 1 beside the panel, the chain runs edit 0, edit 1, button, led by the
        // panel if it takes Tab focus.
        if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
        chainTabOrder(w, order, chain);
    }
}

} // namespace

void checkPictures(std::span<const Row> rows)
{
    for (const Row &r : rows) {
        if (!r.picture) continue;
        const QString path = QString::fromUtf8(r.picture);
        // These are the kinds whose pictures create() loads; a picture named in a row of another
        // kind is ignored in both places.
        if (r.kind == Kind::Image)
            TImage::checkPicture(path);
        else if (r.kind == Kind::SpeedButton || r.kind == Kind::BitBtn)
            checkGlyphs(path, r.glyphs);
    }
}

Objects build(TForm *form, const Window &window, std::span<const Row> rows, const Maker &make)
{
    form->setCaption(QString::fromUtf8(window.caption));
    form->setColor(window.color);
    form->setFontStyle(window.font);
    form->resize(window.clientWidth, window.clientHeight);
    form->setLayoutSize(QSize(window.clientWidth, window.clientHeight));

    Objects objects;
    std::vector<std::pair<const Row *, QWidget *>> made;
    QHash<QWidget *, int> tabOrder;
    // A parent's row must come before the rows placed in it, because the name is looked up among
    // the objects made so far. A timer cannot be a parent either: it is no widget, so the cast
    // gives null and the build throws.
    for (const Row &r : rows) {
        QWidget *parent = form;
        if (r.parent) {
            parent = qobject_cast<QWidget *>(objects.value(QString::fromLatin1(r.parent)));
            if (!parent)
                throw std::runtime_error(
                    QCoreApplication::translate("Layout",
                                                "The layout places %1 in an unknown parent %2")
                        .arg(QLatin1String(r.name), QLatin1String(r.parent))
                        .toStdString());
        }
        QObject *nonVisual = nullptr;
        QWidget *w = create(r, parent, &nonVisual, make);
        QObject *obj = w ? static_cast<QObject *>(w) : nonVisual;
        obj->setObjectName(QString::fromLatin1(r.name));
        objects.insert(obj->objectName(), obj);
        if (!w) continue;
        // The stored size is the initial one; an auto-size label then fits its text.
        w->setGeometry(r.left, r.top, r.width, r.height);
        if (auto *label = qobject_cast<TLabel *>(w)) label->setAutoSize(r.autoSize);
        w->setEnabled(r.enabled);
        if (!r.visible) w->hide();
        // A negative number keeps the widget out of the keyboard chain.
        if (r.tabOrder >= 0) tabOrder.insert(w, r.tabOrder);
        made.emplace_back(&r, w);
    }
    // A second pass, so that an up-down may name an edit whose row comes after its own. An
    // association on any other kind of control throws, just as an unknown edit does.
    for (auto [r, w] : made) {
        if (r->associate) {
            auto *updown = qobject_cast<TUpDown *>(w);
            auto *edit =
                qobject_cast<QLineEdit *>(objects.value(QString::fromLatin1(r->associate)));
            if (!updown || !edit)
                throw std::runtime_error(
                    QCoreApplication::translate("Layout", "The layout binds %1 to an unknown edit")
                        .arg(QLatin1String(r->name))
                        .toStdString());
            updown->setAssociate(edit);
        }
    }
    // Child windows lie above every lightweight object of their parent, in row order.
    for (auto [r, w] : made)
        if (isWindowed(r->kind)) w->raise();

    std::vector<QWidget *> chain;
    chainTabOrder(form, tabOrder, chain);
    // Links neighbours from front to back: a, b, c gives (a, b), then (b, c). A chain of one
    // widget or none makes no call.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    // Alignment waits until every control exists with its stored geometry. The form goes first,
    // then the panels at every depth.
    form->realign();
    for (QWidget *panel : form->findChildren<TPanel *>())
        static_cast<TPanel *>(panel)->realign();
    return objects;
}

} // namespace Layout
