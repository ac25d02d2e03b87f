#include "platform/form/placement.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The available area of the screen that holds the point, else of the primary screen.
QRect AvailableAreaAt(QPoint point) {
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// How often, and at most how long, the place is checked while the window manager frames the
// window, and for how many checks running the framed window must have stood in place.
constexpr int kCheckIntervalMs = 50;
constexpr int kMostChecks = 60;
constexpr int kSettledChecks = 4;

// From the show on, the place is checked on a short timer until the framed window has stood in
// place for a few checks (placement.h says why events alone cannot tell).
class KeepOnScreen : public QObject {
 public:
  KeepOnScreen(QWidget* window, QPoint designed)
      : QObject(window), window_(window), designed_(designed) {
    window->installEventFilter(this);
    timer_.setInterval(kCheckIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &KeepOnScreen::Check);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    // Qt gives the window the widget's geometry only after the show event: the widget is moved
    // here, the window on later checks.
    if (event->type() == QEvent::Show) {
      window_->move(Place());
      timer_.start();
    }
    return false;
  }

 private:
  // The frame is known once the window manager has given it margins. (The window's own frame
  // geometry is the widget's copy, which may still be empty while the window's is known.)
  bool Framed() const {
    const QWindow* handle = window_->windowHandle();
    return handle && !handle->frameMargins().isNull();
  }

  // Where the window's frame fits, as far as its frame is known.
  QPoint Place() const {
    const QWindow* handle = window_->windowHandle();
    const QSize size = handle ? handle->frameGeometry().size() : window_->frameGeometry().size();
    QRect available = AvailableAreaAt(designed_);
    if (available.isEmpty()) return window_->pos();
    // At a fractional scale the sizes in the window's pixels are rounded; a pixel less of room
    // keeps the frame inside in the screen's own pixels.
    const qreal ratio = window_->devicePixelRatioF();
    if (ratio != std::floor(ratio)) available.adjust(0, 0, -1, -1);
    return PlaceOnScreen(QRect(designed_, size), available);
  }

  void Check() {
    ++checks_;
    QWindow* handle = window_->windowHandle();
    const QPoint place = Place();
    const bool inPlace = !handle || handle->framePosition() == place;
    if (!inPlace) handle->setFramePosition(place);
    settled_ = Framed() && inPlace ? settled_ + 1 : 0;
    if (settled_ >= kSettledChecks || checks_ >= kMostChecks) {
      window_->removeEventFilter(this);
      deleteLater();
    }
  }

  QWidget* window_;
  QPoint designed_;
  QTimer timer_;
  int checks_ = 0;
  int settled_ = 0;
};

}  // namespace

QPoint PlaceOnScreen(const QRect& frame, const QRect& available) {
  const auto nearest = [](int at, int size, int low, int room) {
    return std::max(low, std::min(at, low + room - size));
  };
  return {nearest(frame.x(), frame.width(), available.x(), available.width()),
          nearest(frame.y(), frame.height(), available.y(), available.height())};
}

void OpenAt(QWidget* window, QPoint designed) {
  window->move(designed);
  new KeepOnScreen(window, designed);
}

}  // namespace platform
