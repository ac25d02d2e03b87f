#pragma once
// The keys a form's controls share, taken before the focused control sees them:
//   Tab, Shift+Tab            left to Qt: the next, or previous, control of the window's tab
//                             order (form_model.h) that is a tab stop and can take the focus,
//                             wrapping; a field so focused has its whole text selected
//   Ctrl+Tab, Ctrl+Shift+Tab  left to the page control that holds the focus, which shows its
//                             next, or previous, page, wrapping, a held key too;
//                             focus_rules.h says where the focus goes
//   Left, Up / Right, Down    on a button: the previous / next control of the button's page in
//                             tab order that can take the focus, tab stop or not, wrapping
//   Enter                     on a button, without Shift, Ctrl or Alt: presses it
//   F1                        help for the focused control (help_key.h)
// A field given the focus by the arrows has its whole text selected. With Alt down none of the
// keys act, Alt+Space and Alt+arrows do nothing on a button either, and Alt with a letter, a digit
// or any other character types nothing into a field. Space presses a button
// by Qt's own handling. Enter and Esc press nothing anywhere else: no button is the default or
// the cancel button, and Qt's auto-default buttons, a dialog's, are switched off.

class QWidget;

namespace platform {

void InstallKeyboardNavigation(QWidget* form);

}  // namespace platform
