// The program's own pictures: the program picture list with its fixed roles,
// the application icon, the main window's frame pictures and the item editor's
// kind pictures. All are drawn from SVG files compiled into the program.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace wl {

// Roles of the program picture list, by index.
constexpr int kFolderPicture = 0;          // a group; "Favorites"
constexpr int kLoginPicture = 1;           // an action of kind 4 Login
constexpr int kAutoTextPicture = 2;        // an action of kind 0 Auto Text
constexpr int kExitPicture = 3;            // "Exit program"
constexpr int kMonitoringOnPicture = 4;    // tray icon, "Enable/Disable" while on
constexpr int kMonitoringOffPicture = 5;   // the same while off
constexpr int kEditorLoginPicture = 6;     // item editor, Login
constexpr int kEditorAutoTextPicture = 7;  // item editor, Auto Text
constexpr int kShowWindowPicture = 8;      // "Show Wordloom"
constexpr int kProgramPictureCount = 9;

// Sizes of the fixed pictures, in pixels.
constexpr int kHeaderHeight = 123;
constexpr int kHeaderDesignWidth = 752;
constexpr int kLogoHeight = 56;
constexpr int kGripSize = 16;
constexpr int kFontPictureSize = 16;
constexpr int kHelpPictureSize = 24;
constexpr int kKindPictureSize = 64;
constexpr int kKindPictureCount = 5;
constexpr int kLockPictureSize = 32;
constexpr int kOptionsPictureSize = 64;
constexpr int kMarkerPictureWidth = 237;
constexpr int kMarkerPictureHeight = 72;

// Picture `index` of the program picture list, sharp at any size (drawn from
// a 16-pixel design for small sizes and a detailed one from 32 pixels up);
// a null icon for an index outside 0..8.
QIcon programpicture(int index);

// The expanded group of the groups tree: an open folder, beside the
// program picture list's closed one (kFolderPicture).
QIcon expandedgrouppicture();

// The program badge as the application's icon, from 16 to 256 pixels.
QIcon applicationicon();

// The main window's header strip, kHeaderDesignWidth x kHeaderHeight, meant
// to be stretched across the window's width.
QPixmap headerimage();

// The badge with the name "Wordloom" beside it, kLogoHeight high, on a
// transparent ground, for the left end of the header.
QPixmap logoimage();

// The bottom-right sizing grip.
QPixmap gripimage();

// The small picture beside "Groups" and "Actions" that chooses a font.
QPixmap fontpicture();

// The help icon of the dialogs' heading panels.
QPixmap helppicture();

// The item editor's picture of action kind 0 to 4 (Auto Text, Open folder,
// Start application, Launch file, Login); null outside that range.
QPixmap kindpicture(int kind);

// The lock that the item editor shows for a Login.
QPixmap lockpicture();

// The options dialog's heading picture, kOptionsPictureSize square.
QPixmap optionspicture();

// The custom-position marker's picture, kMarkerPictureWidth x
// kMarkerPictureHeight: an arrow at its top-left corner, where the action
// menu will open.
QPixmap markerpicture();

}  // namespace wl
