#pragma once
// A window that fits its contents and keeps that size: it cannot be resized, and maximising
// does not make it larger.

class QWidget;

namespace platform {

// Fixes the window at the size of its contents as they are placed now.
void KeepFittedSize(QWidget* window);

}  // namespace platform
