#pragma once
// The program's start-up, the same for main() and the window's tests.

#include <QIcon>

#include "platform/application/application.h"

// The program's name, version and desktop entry, for the command line, the window system and
// the desktop. They need no application object.
void SetProgramIdentity();

// The application object (platform::Application: the arithmetic environment, the font aliases,
// the toolkit, the decimal mark and the default font) with the program's identity and its
// application icon, and its help as the answer to the help key.
class YingliApplication : public platform::Application {
 public:
  YingliApplication(int& argc, char** argv);
};

// Registers the program's resources (the help's text) where a library holds them.
void InitYingliResources();

// The main window's own icon.
QIcon WindowIcon();

// The application icon, MAINICON: the icon of every window that has none of its own.
QIcon ApplicationIcon();
