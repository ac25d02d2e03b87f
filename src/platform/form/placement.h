#pragma once
// Where a window opens. The form gives the place of its frame's top-left corner (designed for a
// screen of 96 pixels per inch). A window whose frame fits the screen's available area there
// opens there; otherwise at the nearest place where the whole frame fits, so that a scaled
// desktop never hides part of it. A frame larger than the area keeps its top-left corner in it.
//   designed (272, 335), frame 495 x 370, area 1280 x 1024 -> (272, 335)
//   designed (272, 335), frame 495 x 370, area 853 x 683  -> (272, 313)

#include <QPoint>
#include <QRect>

class QWidget;

namespace platform {

// The place for a frame of that size, the designed place given as the frame's top-left corner.
QPoint PlaceOnScreen(const QRect& frame, const QRect& available);

// Moves the window to its designed place and keeps it on the screen as above when it is first
// shown: with the client area's size until the window manager frames the window, then with the
// frame's, until the framed window has stood in place for a fifth of a second (three seconds at
// the most where no frame comes). Afterwards the window stays wherever the user puts it.
//
// Why a timer and not Qt's events alone: no event says that the frame has come, nor that the
// window manager has done. Qt has no event or signal for the frame margins; they change in
// passing, with whatever events the manager's steps bring, and not always in one step. Under
// openbox at scale 2, for one: a Resize with margins (0, 0, 1, 11) and the frame at (0, 0), then a
// WindowStateChange and a Move with the real (1, 10, 1, 1), then two Exposes and the activation,
// all within 26 ms of the show; the check 50 ms after the show moves the frame into place. A later
// Move could be the manager's last step or the user's first drag, which the window must follow:
// only time tells them apart.
void OpenAt(QWidget* window, QPoint designed);

}  // namespace platform
