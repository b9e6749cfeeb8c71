// The audience board as stored: one row per object, parents before children,
// each parent's objects in stacking order.
#include "tablo_layout.h"

#include <array>

namespace {

using namespace Layout;
using K = Kind;
using T = TLabel::Alignment;

// The outer panels tile this 1904 by 1041 area exactly, so the size here and the container rows in
// kRows have to change together. Across, Panel_Poedinok's 1096 and Panel_Sportsmens's 808 make
// 1904. Down, Panel_Top's 209 and the 832 of the two panels under it make 1041. Inside
// Panel_Sportsmens, Panel_SIRO's 460 and Panel_AKA's 372 make the same 832. A panel made wider or
// higher alone leaves the stored numbers overlapping or with a gap between them.
constexpr Window kWindow{"Табло", 1904, 1041, clNavy, {29, clGray}};

// Indicator-cell outlines and the stored fill of unlit cells.
constexpr TColor kCell = clNavy;
// The unlit fill is the same clNavy that kWindow is given, so on a navy ground this outline is
// what shows an unlit cell. The first cell of each round column is stored lit instead: white, with
// a navy label where the unlit ones have gray. Cells sit on a regular grid. In the score rows each
// is 175 wide with a gap of 6, giving lefts of 30, 211, 392 and 573. The first cell of the upper
// row spans three of those columns, 3 x 175 + 2 x 6 = 537, and so ends at 567, just before the one
// at 573.
constexpr TColor kOutline = clSilver;

// clang-format off
const std::array kRows = std::to_array<Row>({
    // Containers.
    {.name = "Panel_Top", .kind = K::Panel, .left = 0, .top = 0, .width = 1904, .height = 209, .align = Align::Top},
    {.name = "Panel_Poedinok", .kind = K::Panel, .left = 0, .top = 209, .width = 1096, .height = 832, .align = Align::Left},
    {.name = "Panel_Sportsmens", .kind = K::Panel, .left = 1096, .top = 209, .width = 808, .height = 832, .align = Align::Client},
    {.name = "Panel_AKA", .kind = K::Panel, .parent = "Panel_Sportsmens", .left = 0, .top = 460, .width = 808, .height = 372, .fontHeight = 29, .fontColor = clRed, .align = Align::Client},
    {.name = "Panel_SIRO", .kind = K::Panel, .parent = "Panel_Sportsmens", .left = 0, .top = 0, .width = 808, .height = 460, .fontHeight = 29, .fontColor = clRed, .align = Align::Top},

    // Panel_Top.
    {.name = "L_Name_turnir", .kind = K::Label, .parent = "Panel_Top", .left = 230, .top = 30, .width = 1675, .height = 81, .text = "ОТКРЫТЫЙ КУБОК ГОРОДА ПО КАРАТЭ", .fontHeight = 67, .fontColor = clWhite, .alignment = T::Center, .literal = true, .condense = true},
    {.name = "L_Date_turnir", .kind = K::Label, .parent = "Panel_Top", .left = 230, .top = 118, .width = 1675, .height = 77, .text = "12-13 ДЕКАБРЯ 2026 г.  КАЗАНЬ", .fontHeight = 48, .fontColor = clWhite, .alignment = T::Center, .literal = true, .condense = true},
    {.name = "Image1", .kind = K::Image, .parent = "Panel_Top", .left = 15, .top = 0, .width = 215, .height = 215, .picture = ":/images/logo.png"},
    {.name = "SpeedButton1", .kind = K::SpeedButton, .parent = "Panel_Top", .left = 0, .top = 0, .width = 33, .height = 33},

    // Panel_Poedinok.
    {.name = "L_Litera", .kind = K::Label, .parent = "Panel_Poedinok", .left = 51, .top = -43, .width = 237, .height = 570, .text = "A", .fontHeight = 467, .fontColor = clRed, .literal = true, .condense = true},
    {.name = "L_Number", .kind = K::Label, .parent = "Panel_Poedinok", .left = 341, .top = -43, .width = 741, .height = 570, .text = "000", .fontHeight = 467, .fontColor = clWhite, .alignment = T::Right, .literal = true, .condense = true},
    {.name = "Shape_round_4_4", .kind = K::Shape, .parent = "Panel_Poedinok", .left = 59, .top = 766, .width = 235, .height = 50, .color = kCell, .penColor = kOutline},
    {.name = "Shape_round_4_2", .kind = K::Shape, .parent = "Panel_Poedinok", .left = 59, .top = 622, .width = 235, .height = 50, .color = kCell, .penColor = kOutline},
    {.name = "Shape_round_4_1", .kind = K::Shape, .parent = "Panel_Poedinok", .left = 59, .top = 550, .width = 235, .height = 50, .color = clWhite, .penColor = kOutline},
    {.name = "L_Time", .kind = K::Label, .parent = "Panel_Poedinok", .left = 334, .top = 480, .width = 742, .height = 391, .text = "02:00", .fontHeight = 320, .fontColor = clWhite, .autoSize = true},
    {.name = "L_round_4_1", .kind = K::Label, .parent = "Panel_Poedinok", .left = 59, .top = 557, .width = 235, .height = 33, .text = "Осн. время", .fontHeight = 29, .fontColor = clNavy, .bold = true, .alignment = T::Center},
    {.name = "Shape_round_4_3", .kind = K::Shape, .parent = "Panel_Poedinok", .left = 59, .top = 694, .width = 235, .height = 50, .color = kCell, .penColor = kOutline},
    {.name = "L_round_4_4", .kind = K::Label, .parent = "Panel_Poedinok", .left = 59, .top = 771, .width = 235, .height = 40, .text = "3 доп. время", .fontHeight = 29, .fontColor = clGray, .alignment = T::Center},
    {.name = "L_round_4_2", .kind = K::Label, .parent = "Panel_Poedinok", .left = 59, .top = 627, .width = 235, .height = 40, .text = "1 доп. время", .fontHeight = 29, .fontColor = clGray, .alignment = T::Center},
    {.name = "L_round_4_3", .kind = K::Label, .parent = "Panel_Poedinok", .left = 59, .top = 698, .width = 235, .height = 40, .text = "2 доп. время", .fontHeight = 29, .fontColor = clGray, .alignment = T::Center},
    {.name = "Panel_3_round", .kind = K::Panel, .parent = "Panel_Poedinok", .left = 33, .top = 530, .width = 275, .height = 289, .color = clNavy},
    {.name = "MediaPlayer1", .kind = K::Component, .parent = "Panel_Poedinok", .left = 15, .top = 12, .width = 253, .height = 30, .text = "gong.mp3", .visible = false},
    {.name = "Panel_kata", .kind = K::Panel, .parent = "Panel_Poedinok", .left = 57, .top = 543, .width = 1025, .height = 266, .text = "", .fontHeight = 200, .fontColor = clWhite, .color = clNavy, .literal = true, .condense = true},

    // Panel_3_round.
    {.name = "Shape_round_3_1", .kind = K::Shape, .parent = "Panel_3_round", .left = 24, .top = 13, .width = 235, .height = 80, .color = clWhite, .penColor = kOutline},
    {.name = "L_round_3_1", .kind = K::Label, .parent = "Panel_3_round", .left = 24, .top = 35, .width = 235, .height = 33, .text = "Осн. время", .fontHeight = 29, .fontColor = clNavy, .alignment = T::Center},
    {.name = "Shape_round_3_2", .kind = K::Shape, .parent = "Panel_3_round", .left = 24, .top = 106, .width = 235, .height = 80, .color = kCell, .penColor = kOutline},
    {.name = "L_round_3_2", .kind = K::Label, .parent = "Panel_3_round", .left = 24, .top = 126, .width = 235, .height = 40, .text = "1 доп. время", .fontHeight = 29, .fontColor = clGray, .alignment = T::Center},
    {.name = "Shape_round_3_3", .kind = K::Shape, .parent = "Panel_3_round", .left = 24, .top = 199, .width = 235, .height = 80, .color = kCell, .penColor = kOutline},
    {.name = "L_round_3_3", .kind = K::Label, .parent = "Panel_3_round", .left = 24, .top = 219, .width = 235, .height = 40, .text = "2 доп. время", .fontHeight = 29, .fontColor = clGray, .alignment = T::Center},

    // Panel_SIRO: the white side.
    {.name = "S_siro_Genten_3", .kind = K::Shape, .parent = "Panel_SIRO", .left = 573, .top = 347, .width = 175, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "S_siro_Genten_2", .kind = K::Shape, .parent = "Panel_SIRO", .left = 392, .top = 347, .width = 175, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "S_siro_Genten_1", .kind = K::Shape, .parent = "Panel_SIRO", .left = 211, .top = 347, .width = 175, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "S_siro_Chui", .kind = K::Shape, .parent = "Panel_SIRO", .left = 30, .top = 346, .width = 175, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "S_siro_Vadza_ari_2", .kind = K::Shape, .parent = "Panel_SIRO", .left = 573, .top = 275, .width = 175, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "S_siro_Vadza_ari_1", .kind = K::Shape, .parent = "Panel_SIRO", .left = 30, .top = 275, .width = 537, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "L_siro_Vadza_ari_1", .kind = K::Label, .parent = "Panel_SIRO", .left = 32, .top = 291, .width = 175, .height = 36, .text = "Вадза-ари", .fontHeight = 29, .fontColor = clGray, .alignment = T::Center},
    {.name = "Shape_Siro", .kind = K::Shape, .parent = "Panel_SIRO", .left = 30, .top = 66, .width = 720, .height = 200, .color = clWhite, .penColor = kOutline},
    {.name = "L_siro_Region", .kind = K::Label, .parent = "Panel_SIRO", .left = 30, .top = 180, .width = 720, .height = 95, .text = "ТАТАРСТАН", .fontHeight = 53, .fontColor = clNavy, .alignment = T::Center, .literal = true, .condense = true},
    {.name = "L_siro_Vadza_ari_2", .kind = K::Label, .parent = "Panel_SIRO", .left = 573, .top = 291, .width = 175, .height = 36, .text = "Вадза-ари", .fontHeight = 29, .fontColor = clGray, .alignment = T::Center},
    {.name = "L_siro_Chui", .kind = K::Label, .parent = "Panel_SIRO", .left = 35, .top = 361, .width = 170, .height = 36, .text = "Чуй", .alignment = T::Center},
    {.name = "L_siro_Genten_1", .kind = K::Label, .parent = "Panel_SIRO", .left = 210, .top = 361, .width = 170, .height = 36, .text = "Гэнтэн 1", .alignment = T::Center},
    {.name = "L_siro_Genten_2", .kind = K::Label, .parent = "Panel_SIRO", .left = 392, .top = 361, .width = 170, .height = 36, .text = "Гэнтэн 2", .alignment = T::Center},
    {.name = "L_siro_Genten_3", .kind = K::Label, .parent = "Panel_SIRO", .left = 573, .top = 361, .width = 170, .height = 36, .text = "Гэнтэн 3", .alignment = T::Center},
    {.name = "L_siro_Lastname", .kind = K::Label, .parent = "Panel_SIRO", .left = 30, .top = 76, .width = 720, .height = 95, .text = "ИВАНОВ", .fontHeight = 88, .fontColor = clNavy, .alignment = T::Center, .literal = true, .condense = true},

    // Panel_AKA: the red side.
    {.name = "Shape_Aka", .kind = K::Shape, .parent = "Panel_AKA", .left = 30, .top = 21, .width = 720, .height = 200, .color = clRed, .penColor = clRed},
    {.name = "L_aka_Lastname", .kind = K::Label, .parent = "Panel_AKA", .left = 30, .top = 32, .width = 720, .height = 95, .text = "ФАМИЛИЯ", .fontHeight = 88, .fontColor = clWhite, .alignment = T::Center, .literal = true, .condense = true},
    {.name = "S_aka_Vadza_ari_1", .kind = K::Shape, .parent = "Panel_AKA", .left = 30, .top = 231, .width = 537, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "L_aka_Vadza_ari_1", .kind = K::Label, .parent = "Panel_AKA", .left = 30, .top = 246, .width = 175, .height = 36, .text = "Вадза-ари", .fontHeight = 29, .fontColor = clGray, .alignment = T::Center},
    {.name = "S_aka_Vadza_ari_2", .kind = K::Shape, .parent = "Panel_AKA", .left = 573, .top = 232, .width = 175, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "S_aka_Chui", .kind = K::Shape, .parent = "Panel_AKA", .left = 30, .top = 303, .width = 175, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "L_aka_Chui", .kind = K::Label, .parent = "Panel_AKA", .left = 35, .top = 316, .width = 170, .height = 36, .text = "Чуй", .alignment = T::Center},
    {.name = "S_aka_Genten_1", .kind = K::Shape, .parent = "Panel_AKA", .left = 211, .top = 303, .width = 175, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "L_aka_Genten_1", .kind = K::Label, .parent = "Panel_AKA", .left = 214, .top = 316, .width = 170, .height = 36, .text = "Гэнтэн 1", .alignment = T::Center},
    {.name = "S_aka_Genten_2", .kind = K::Shape, .parent = "Panel_AKA", .left = 392, .top = 303, .width = 175, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "S_aka_Genten_3", .kind = K::Shape, .parent = "Panel_AKA", .left = 573, .top = 303, .width = 175, .height = 65, .color = kCell, .penColor = kOutline},
    {.name = "L_aka_Vadza_ari_2", .kind = K::Label, .parent = "Panel_AKA", .left = 572, .top = 246, .width = 175, .height = 36, .text = "Вадза-ари", .fontHeight = 29, .fontColor = clGray, .alignment = T::Center},
    {.name = "L_aka_Genten_2", .kind = K::Label, .parent = "Panel_AKA", .left = 394, .top = 316, .width = 170, .height = 36, .text = "Гэнтэн 2", .alignment = T::Center},
    {.name = "L_aka_Genten_3", .kind = K::Label, .parent = "Panel_AKA", .left = 575, .top = 316, .width = 170, .height = 36, .text = "Гэнтэн 3", .alignment = T::Center},
    {.name = "L_aka_Region", .kind = K::Label, .parent = "Panel_AKA", .left = 30, .top = 134, .width = 720, .height = 95, .text = "БАШКОРТОСТАН", .fontHeight = 53, .fontColor = clWhite, .alignment = T::Center, .literal = true, .condense = true},
});
// clang-format on

} // namespace

// The unnamed namespace hides kWindow from other source files, so this function is the way to
// reach it from outside. It hands out a reference to the one constant, not a copy made for each
// call: callers see the same object every time and cannot write through it. Code that needs other
// values, such as another title or size, has to take its own copy and change that. The definition
// is qualified with TabloLayout, so it compiles only while its signature agrees with the
// declaration in the header.
const Layout::Window &TabloLayout::window()
{
    // The reference stays good for the whole run, because kWindow has static storage; a caller may
    // keep it without owning or freeing anything. Being constexpr, kWindow is also filled in
    // before any code runs, so even the constructor of a static object in another source file may
    // call this and read finished values.
    return kWindow;
}

// Positions count from the parent's corner, so a place in the window is a sum along the parents:
// Shape_Aka's top is 209 + 460 + 21 = 690 and its left 1096 + 0 + 30 = 1126. The order of the rows
// carries meaning, and sorting them would change the picture. A cell's shape comes before its
// label, which would otherwise lie under the fill. Panel_3_round comes after the four-round cells
// and, at 33 to 308 across and 530 to 819 down, covers all four, which lie within 59 to 294 and
// 550 to 816. Panel_kata comes later still and overlaps both it and L_Time.
std::span<const Layout::Row> TabloLayout::rows()
{
    // The span points into kRows and copies nothing; it stays valid for the whole run because the
    // array has static storage. Its length comes from the array, and to_array counts the
    // initialisers, so a new row needs no number changed elsewhere. A new row must name its fields
    // in the order Row declares them, or it will not compile. The compiler does not check the name
    // and parent strings, however: a renamed panel needs the parent of each of its children
    // changed too. Each name is also that of a member of TF_Tablo. Unlike kWindow, kRows is const
    // and not constexpr, so nothing here guarantees it is filled in before other files' static
    // constructors run.
    return kRows;
}
