// support/dialog_controls.h: the kinds of control a dialog built in memory can hold, known by a
// type number or a window class name, the style bits the dialogs use, and how each kind's data
// link is exchanged.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnoth {

/// Control type numbers.
inline constexpr std::uint32_t kCtlButton = 128;
inline constexpr std::uint32_t kCtlEdit = 129;
inline constexpr std::uint32_t kCtlStatic = 130;
inline constexpr std::uint32_t kCtlListBox = 131;
inline constexpr std::uint32_t kCtlScrollBar = 132;
inline constexpr std::uint32_t kCtlComboBox = 133;
inline constexpr std::uint32_t kCtlUpDown = 134;
inline constexpr std::uint32_t kCtlProgress = 135;
inline constexpr std::uint32_t kCtlHotKey = 136;
inline constexpr std::uint32_t kCtlListView = 137;
inline constexpr std::uint32_t kCtlTreeView = 138;
inline constexpr std::uint32_t kCtlTab = 139;
inline constexpr std::uint32_t kCtlAnimate = 140;
inline constexpr std::uint32_t kCtlRichEdit = 141;
inline constexpr std::uint32_t kCtlIpAddress = 142;
inline constexpr std::uint32_t kCtlComboBoxEx = 143;

/// Window style bits shared by every control and by the dialog.
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_VSCROLL = 0x00200000;
inline constexpr std::uint32_t WS_HSCROLL = 0x00100000;
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;

/// Button styles: the kind in the low four bits, then flags.
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
inline constexpr std::uint32_t BS_CHECKBOX = 0x2;
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3;
inline constexpr std::uint32_t BS_RADIOBUTTON = 0x4;
inline constexpr std::uint32_t BS_3STATE = 0x5;
inline constexpr std::uint32_t BS_AUTO3STATE = 0x6;
inline constexpr std::uint32_t BS_GROUPBOX = 0x7;
inline constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x9;
inline constexpr std::uint32_t BS_TYPEMASK = 0xF;
inline constexpr std::uint32_t BS_LEFTTEXT = 0x20;

/// Edit styles.
inline constexpr std::uint32_t ES_CENTER = 0x1;
inline constexpr std::uint32_t ES_RIGHT = 0x2;
inline constexpr std::uint32_t ES_MULTILINE = 0x4;
inline constexpr std::uint32_t ES_UPPERCASE = 0x8;
inline constexpr std::uint32_t ES_LOWERCASE = 0x10;
inline constexpr std::uint32_t ES_PASSWORD = 0x20;
inline constexpr std::uint32_t ES_READONLY = 0x800;
inline constexpr std::uint32_t ES_NUMBER = 0x2000;

/// Static styles.
inline constexpr std::uint32_t SS_CENTER = 0x1;
inline constexpr std::uint32_t SS_RIGHT = 0x2;
inline constexpr std::uint32_t SS_ETCHEDHORZ = 0x10;
inline constexpr std::uint32_t SS_ETCHEDVERT = 0x11;
inline constexpr std::uint32_t SS_TYPEMASK = 0x1F;

/// List box, scroll bar and combo box styles.
inline constexpr std::uint32_t LBS_NOTIFY = 0x1;
inline constexpr std::uint32_t LBS_SORT = 0x2;
inline constexpr std::uint32_t LBS_MULTIPLESEL = 0x8;
inline constexpr std::uint32_t LBS_EXTENDEDSEL = 0x800;
inline constexpr std::uint32_t LBS_DISABLENOSCROLL = 0x1000;
inline constexpr std::uint32_t SBS_VERT = 0x1;
inline constexpr std::uint32_t CBS_SIMPLE = 0x1;
inline constexpr std::uint32_t CBS_DROPDOWN = 0x2;
inline constexpr std::uint32_t CBS_DROPDOWNLIST = 0x3;
inline constexpr std::uint32_t CBS_SORT = 0x100;

/// Up-down, progress, list view, tree view and tab styles.
inline constexpr std::uint32_t UDS_WRAP = 0x1;
inline constexpr std::uint32_t UDS_HORZ = 0x40;
inline constexpr std::uint32_t PBS_SMOOTH = 0x1;
inline constexpr std::uint32_t PBS_VERTICAL = 0x4;
inline constexpr std::uint32_t LVS_REPORT = 0x1;
inline constexpr std::uint32_t LVS_SMALLICON = 0x2;
inline constexpr std::uint32_t LVS_LIST = 0x3;
inline constexpr std::uint32_t LVS_TYPEMASK = 0x3;
inline constexpr std::uint32_t LVS_SINGLESEL = 0x4;
inline constexpr std::uint32_t LVS_EDITLABELS = 0x200;
inline constexpr std::uint32_t LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr std::uint32_t TVS_HASBUTTONS = 0x1;
inline constexpr std::uint32_t TVS_HASLINES = 0x2;
inline constexpr std::uint32_t TVS_LINESATROOT = 0x4;
inline constexpr std::uint32_t TVS_EDITLABELS = 0x8;
inline constexpr std::uint32_t TCS_BOTTOM = 0x2;
inline constexpr std::uint32_t TCS_VERTICAL = 0x80;

/// The window class name of a control type number; empty outside 128..143.
std::string_view ControlClassName(std::uint32_t type);

/// The type number of a window class name: the first table name that the given name begins
/// with, letter case counting; 0 when none does.
std::uint32_t ControlTypeOfClass(std::string_view className);

/// True when a button style makes an auto radio button (it holds the bits 9).
bool IsAutoRadioStyle(std::uint32_t style);
/// True when a button style makes an auto check box (it holds the bits 3 and is no radio button).
bool IsAutoCheckStyle(std::uint32_t style);

/// What a control's data link points to: a variable exchanged with the control, or a window
/// object that is created as the control.
enum class DataLinkKind { Variable, WindowObject };
DataLinkKind DataLinkOf(std::uint32_t type, std::uint32_t style);

/// How a control with a data link takes part in data exchange.
enum class ExchangeKind {
    None,           ///< unknown type: no exchange
    RadioIndex,     ///< index of the checked radio button of its group (int)
    CheckState,     ///< check state (int: 0, 1, 2 undetermined)
    Subclass,       ///< the window object is the control; nothing to exchange
    Text,           ///< the control's text (string)
    ScrollPosition, ///< the scroll bar's position (int)
};
ExchangeKind ExchangeOf(std::uint32_t type, std::uint32_t style);

} // namespace varnoth
