/*
 * Reads the state of the console and the board into one flat map of strings, so that a test can
 * compare the real windows with what a model predicts. observeWindows() takes widgets from the
 * global F_Admin and F_Tablo, some directly and some by object name through in(), and files each
 * value under a "window.object.property" key. differences() then compares two such maps and gives
 * text fit for a failure message. Both windows must exist before a dump is taken, and taking one
 * only reads them.
 */
#pragma once

// Everything both windows show that an operator's action can change, read from the real
// windows in the form the model of both windows (model/boardmodel.h) writes it.

#include "U_Admin.h"
#include "U_Tablo.h"
#include "model/boardmodel.h"
#include "tcheckbox.h"
#include "tcombobox.h"
#include "tedit.h"
#include "testsupport.h"
#include "tlabel.h"
#include "tpanel.h"
#include "tshape.h"
#include "tspeedbutton.h"
#include "ttimer.h"
#include "tupdown.h"

#include <QAbstractButton>
#include <string>

// The object of that name that belongs to this window, not to the other one
// (the board is a child of the console).
template <typename T> T *in(QWidget *window, const char *name)
{
    // findChildren() searches the whole tree below the window, so a search from the console also
    // meets the board's widgets. Names such as L_Time exist in both, and only the window() test
    // tells them apart.
    for (T *w : window->findChildren<T *>(QString::fromLatin1(name)))
        if (w->window() == window) return w;
    // qFatal() ends the process, so callers use the result without a null check; a renamed widget
    // stops the test here instead of going missing from the dump.
    qFatal("No object %s", name);
    return nullptr;
}

// Captions as drawn, colours as 0xBBGGRR hex, flags as "0"/"1"; the gongs are not seen here.
inline Model::Observation observeWindows()
{
    using Model::Control;
    using Model::Edit;
    using Model::flag;
    using Model::hex;
    Model::Observation o;
    // Builds the key from its three parts: "F_Tablo", "L_Time" and "caption" give
    // "F_Tablo.L_Time.caption". Writing the same key twice keeps the later value.
    auto put = [&o](const char *window, const char *object, const char *property,
                    std::string value) {
        o[std::string(window) + '.' + object + '.' + property] = std::move(value);
    };
    auto console = [&put](const char *object, const char *property, std::string value) {
        put("F_Admin", object, property, std::move(value));
    };
    auto board = [&put](const char *object, const char *property, std::string value) {
        put("F_Tablo", object, property, std::move(value));
    };
    auto consoleLabel = [](const char *name) { return in<TLabel>(F_Admin, name); };
    auto boardLabel = [](const char *name) { return in<TLabel>(F_Tablo, name); };

    // The index is cast to the enum, so this relies on the values of Edit running from 0 to
    // kEditCount - 1 without holes.
    for (int i = 0; i < Model::kEditCount; ++i) {
        const char *name = Model::nameOf(Edit(i));
        const TEdit *edit = in<TEdit>(F_Admin, name);
        console(name, "text", edit->text().toStdString());
        console(name, "enabled", flag(edit->isEnabled()));
    }
    console("UpDown_Number", "position", std::to_string(F_Admin->UpDown_Number->position()));
    console("CB_Proceed_round", "itemIndex",
            std::to_string(F_Admin->CB_Proceed_round->currentIndex()));
    console("CB_Proceed_round", "text", F_Admin->CB_Proceed_round->currentText().toStdString());
    console("CB_Proceed_round", "enabled", flag(F_Admin->CB_Proceed_round->isEnabled()));
    for (int i = 0; i < Model::kControlCount; ++i) {
        // Buttons get no "checked" entry; every other control must be a QAbstractButton in the
        // console, or in() ends the run.
        if (Model::kindOf(Control(i)) == Model::ControlKind::Button) continue;
        const char *name = Model::nameOf(Control(i));
        console(name, "checked", flag(in<QAbstractButton>(F_Admin, name)->isChecked()));
    }
    console("SB_Open_Tablo", "enabled", flag(F_Admin->SB_Open_Tablo->isEnabled()));
    console("SB_Close_Tablo", "enabled", flag(F_Admin->SB_Close_Tablo->isEnabled()));
    // isHidden() tells the panel's own state, whereas isVisible() would also be false whenever the
    // window around it is not shown.
    console("Panel_kata", "visible", flag(!F_Admin->Panel_kata->isHidden()));
    console("Panel_kumite", "visible", flag(!F_Admin->Panel_kumite->isHidden()));
    for (const char *name : {"L_Litera", "L_Number", "L_siro_Lastname", "L_siro_Region",
                             "L_aka_Lastname", "L_aka_Region", "L_Round", "L_Time"})
        console(name, "caption", drawnText(consoleLabel(name)).toStdString());
    for (const char *name :
         {"L_Min_1", "L_Min_2", "L_Min_3", "L_Min_4", "L_Sec_1", "L_Sec_2", "L_Sec_3", "L_Sec_4"}) {
        console(name, "caption", drawnText(consoleLabel(name)).toStdString());
        console(name, "fontColor", hex(consoleLabel(name)->fontColor()));
    }
    // L_Time had its caption filed above; the colour goes under a key of its own, so neither
    // replaces the other.
    for (const char *name : {"L_Round_1", "L_Round_2", "L_Round_3", "L_Round_4", "L_Time"})
        console(name, "fontColor", hex(consoleLabel(name)->fontColor()));
    console("Timer_round", "enabled", flag(F_Admin->Timer_round->enabled()));

    for (const char *name :
         {"L_Name_turnir", "L_Date_turnir", "L_Litera", "L_Number", "L_siro_Lastname",
          "L_siro_Region", "L_aka_Lastname", "L_aka_Region", "L_Time"})
        board(name, "caption", drawnText(boardLabel(name)).toStdString());
    board("L_Litera", "fontColor", hex(F_Tablo->L_Litera->fontColor()));
    board("L_Time", "fontColor", hex(F_Tablo->L_Time->fontColor()));
    for (const char *cell : {"siro_Vadza_ari_1", "siro_Vadza_ari_2", "siro_Chui", "siro_Genten_1",
                             "siro_Genten_2", "siro_Genten_3", "aka_Vadza_ari_1", "aka_Vadza_ari_2",
                             "aka_Chui", "aka_Genten_1", "aka_Genten_2", "aka_Genten_3"}) {
        // Each cell is a shape and a label with a common ending: "siro_Chui" gives S_siro_Chui and
        // L_siro_Chui. The strings are kept in variables because c_str() must stay valid through
        // the calls below.
        const std::string shape = std::string("S_") + cell, label = std::string("L_") + cell;
        board(shape.c_str(), "fill", hex(in<TShape>(F_Tablo, shape.c_str())->brushColor()));
        board(label.c_str(), "fontColor", hex(boardLabel(label.c_str())->fontColor()));
    }
    for (const char *cell : {"round_3_1", "round_3_2", "round_3_3", "round_4_1", "round_4_2",
                             "round_4_3", "round_4_4"}) {
        const std::string shape = std::string("Shape_") + cell, label = std::string("L_") + cell;
        board(shape.c_str(), "fill", hex(in<TShape>(F_Tablo, shape.c_str())->brushColor()));
        board(label.c_str(), "fontColor", hex(boardLabel(label.c_str())->fontColor()));
    }
    board("Panel_kata", "visible", flag(!F_Tablo->Panel_kata->isHidden()));
    board("Panel_kata", "caption", drawnText(F_Tablo->Panel_kata).toStdString());
    board("Panel_3_round", "visible", flag(!F_Tablo->Panel_3_round->isHidden()));
    board("Panel_3_round", "color", hex(F_Tablo->Panel_3_round->color()));
    // "window" is no object's name here but stands for the board itself, giving the key
    // "F_Tablo.window.visible".
    board("window", "visible", flag(F_Tablo->isVisible()));
    board("window", "expanded", flag(F_Tablo->isExpanded()));
    return o;
}

// What differs between two dumps, one line each; empty when they agree.
inline QString differences(const Model::Observation &want, const Model::Observation &got)
{
    QString out;
    // The keys of want decide what is compared, so the order of the arguments matters. A key that
    // got lacks is reported as "(none)".
    for (const auto &[key, value] : want) {
        const auto it = got.find(key);
        const std::string seen = it == got.end() ? "(none)" : it->second;
        // Passing all three strings to one arg() call fills the places in a single pass, so a
        // caption that itself contains "%2" is printed as it is.
        if (seen != value)
            out += QStringLiteral("\n  %1: want \"%2\", got \"%3\"")
                       .arg(QString::fromStdString(key), QString::fromStdString(value),
                            QString::fromStdString(seen));
    }
    return out;
}
