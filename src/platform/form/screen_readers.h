#pragma once
// What a screen reader finds in a form, where Qt's own accessible interfaces say what is not so.
// Nothing on the screen changes. The form's Designer file names its fields and buttons
// (accessibleName); a label, the verdict among them, is read as its text, as Qt gives it. The
// application's widgets get interfaces of their own where Qt cannot give the right one:
//   - the form's window reads as a window with its caption as its name; Qt would call a window
//     that is a plain QWidget a client area, which screen readers do not announce as a window;
//   - an edit field disabled when it is built (Edit4, Edit7) is neither focusable nor editable,
//     only readable (Qt reports every line edit editable, and focusable by its focus policy);
//   - a tab strip's selected tab is SELECTED (Qt marks it focused only);
//   - a tool-tip window, the hint window among them, reads as a tool tip named by its text (Qt
//     would read a plain label).

class QWidget;

namespace platform {

// Installs the interfaces above. Qt asks the factory installed last first, and caches what it
// gets for good, for a field already while it is built: the application object installs them
// right after Qt's own, before any window exists. Installing again changes nothing.
void InstallScreenReaderInterfaces();

// Makes the form's window read as a window.
void ReadAsWindow(QWidget* form);

}  // namespace platform
