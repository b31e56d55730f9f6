#pragma once
// The fixed roles of the program pictures, by index.

namespace wl {

inline constexpr int kPictureGroup = 0;          // a group; the "Favorites" entries
inline constexpr int kPictureLogin = 1;          // an action of kind 4
inline constexpr int kPictureAutoText = 2;       // an action of kind 0 (or no kind)
inline constexpr int kPictureExit = 3;           // "Exit program"
inline constexpr int kPictureMonitoringOn = 4;   // tray icon, "Enable/Disable", header switch
inline constexpr int kPictureMonitoringOff = 5;  // the same, monitoring off
inline constexpr int kPictureEditorLogin = 6;    // the item editor's Login picture
inline constexpr int kPictureEditorAutoText = 7;
inline constexpr int kPictureShowWindow = 8;  // "Show Wordloom"

}  // namespace wl
